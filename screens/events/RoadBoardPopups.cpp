/*
 * Drives three popups of the road board: the way into the event, the stop at a skelly and the
 * confirmation before a run is given up. Each fills its texts or cells in OnBeforeAppear and then
 * raises the property so the layout reads them again. The skelly popup either buys a skip or opens
 * the quit popup over itself, and it stays open underneath. Going back therefore closes just the
 * upper one, while giving up has to dismiss both.
 */
#include "screens/events/RoadBoardPopups.h"

#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "game/events/road_board/RoadBoardExtensions.h"
#include "game/shop/shop/DiamondPurchase.h"
#include "game/world/level/LevelRecord.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaEntity.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "ui/popups/UIPopupProperties.h"
#include "ui/registry/UIViews.h"
#include "ui/rewards/RewardViewModel.h"
#include "ui/utils/TimeHelper.h"
#include "ui/utils/UIHelper.h"

// ---- event ----

const engine::FieldTable<RoadBoardEventPopup>& RoadBoardEventPopup::Fields() {
  using T = RoadBoardEventPopup;
  // The names registered here have to match the strings given to OnPropertyChanged.
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<UIPopupProperties>::Fields())
                                                 .Property<const std::string&>("RemainingTime", &T::RemainingTime)
                                                 .Property("EventEntity", &T::EventEntityValue)
                                                 .Method("Enter", &T::Enter);
  return table;
}

void RoadBoardEventPopup::OnBeforeAppear() {
  // The entity is bound before RefreshTime runs, since the remaining time is read from it.
  eventEntity_.Set(
      ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().meta(), RoadBoardExtensions::kEventId));
  OnPropertyChanged("EventEntity");
  RefreshTime();
}

void RoadBoardEventPopup::RefreshTime() {
  MetaEntity* event = eventEntity_.Get();
  // Without an event the text is emptied. An event that is there but not live keeps the text it
  // had.
  if (event == nullptr) {
    remainingTime_.clear();
  } else if (event->hasInGameEventStatus() && event->hasLiveInGameEvent()) {
    const DateTime now = LevelRecord::UtcNow();
    lastDate_ = now;
    // The extra second keeps the countdown from showing zero before the end: with 59 seconds left
    // it formats 60.
    remainingTime_ = TimeHelper::FormatTimeChars(event->liveInGameEvent().endDate.SecondsSince(now) + 1, true, 2);
  }
  OnPropertyChanged("RemainingTime");
}

void RoadBoardEventPopup::Update() {
  MetaEntity* event = eventEntity_.Get();
  if (event == nullptr || !event->hasInGameEventStatus() || !GameServices::IsInitialized()) return;
  const DateTime now = LevelRecord::UtcNow();
  // Integer division compares whole seconds: 12.2 and 12.9 count as the same and 13.0 triggers a
  // refresh, so a live event's text is not formatted on each frame. Testing for a difference also
  // catches a clock that moves backwards.
  if (now.ticks / DateTime::kTicksPerSecond != lastDate_.ticks / DateTime::kTicksPerSecond) RefreshTime();
}

void RoadBoardEventPopup::Enter() {
  // Entering is only requested, by setting a component on the event entity. The popup closes even
  // if that entity is gone.
  if (MetaEntity* event = eventEntity_.Get()) event->ReplaceEnterInGameEvent(nullptr);
  Close();
}

// ---- skelly ----

const engine::FieldTable<RoadBoardSkellyPopup>& RoadBoardSkellyPopup::Fields() {
  using T = RoadBoardSkellyPopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<UIPopupProperties>::Fields())
                                                 .Property<const std::string&>("Cost", &T::Cost)
                                                 .Method("Continue", &T::Continue)
                                                 .Method("Lose", &T::Lose);
  return table;
}

void RoadBoardSkellyPopup::OnBeforeAppear() {
  cost_ = UIHelper::FormatCurrency("diamond", RoadBoardExtensions::GetSkellyCost());
  OnPropertyChanged("Cost");
}

void RoadBoardSkellyPopup::Continue() {
  DiamondPurchase::Row row;
  // Read again at the moment of purchase from the same function that filled the displayed cost.
  row.price = RoadBoardExtensions::GetSkellyCost();
  row.shopSource = kShopSource;
  row.descriptionTerm = "Skip Skelly?";
  row.spend = CurrencyEventData{RoadBoardExtensions::kSource, "skip_skelly"};
  // The callback captures nothing and goes through the shared contexts and the popup registry, so
  // it does not depend on this object still existing. The popup is hidden only if the skip was
  // really recorded.
  DiamondPurchase::Buy(row, [] {
    if (RoadBoardExtensions::MarkSkellySkipped(Contexts::sharedInstance())) UIViews::Popup::RoadBoardSkelly.Hide();
  });
}

void RoadBoardSkellyPopup::Lose() {
  // Nothing is lost yet; the run ends only through GiveUp in the popup shown here. A tap on the
  // background cannot close it, so the player has to choose.
  UIViews::Popup::RoadBoardQuit.Show([](UIPopupProperties& popup) { popup.closeOnBackgroundClicked = false; });
}

// ---- quit ----

const engine::FieldTable<RoadBoardQuitPopup>& RoadBoardQuitPopup::Fields() {
  using T = RoadBoardQuitPopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<UIPopupProperties>::Fields())
                                                 .Property("Rewards", &T::Rewards)
                                                 .Method("GoBack", &T::GoBack)
                                                 .Method("GiveUp", &T::GiveUp);
  return table;
}

void RoadBoardQuitPopup::OnBeforeAppear() {
  // The list is taken when the popup appears and is not refreshed while it stays open.
  cells_.Set(RoadBoardExtensions::GetCurrentRewards().allRewards);
  OnPropertyChanged("Rewards");
}

// Leaves the run untouched and returns to the skelly popup still open below, where the skip can be
// bought after all.
void RoadBoardQuitPopup::GoBack() { Close(); }

void RoadBoardQuitPopup::GiveUp() {
  RoadBoardExtensions::GiveUp(Contexts::sharedInstance());
  Close();
  // Lose left the skelly popup open, so it has to be hidden here too; otherwise it would still
  // offer a skip for a run already given up.
  UIViews::Popup::RoadBoardSkelly.Hide();
}
