/*
 * Turns the dungeon event's progression, configuration and status into bindable values for the
 * event panel and for its single stages. Both view models register as progression listeners and
 * recompute their cached fields when the progression changes, then announce each property so that
 * bindings read it again. The panel listens through an entity of its own, while a stage attaches
 * itself to the event entity, so each has its own way to detach. Claims and purchases do not touch
 * the record here: they put a claim request on the event, and the result comes back through the
 * listener.
 */
#include "game/combat/dungeon_event/DungeonEventViewModel.h"

#include <cmath>

#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "game/combat/dungeon_event/DungeonEventEndedPopupProperties.h"
#include "game/shop/shop/ShopConfirmationPopupProperties.h"
#include "game/shop/shop/ShopExtensions.h"
#include "game/world/level/LevelRecord.h"
#include "generated/MetaContext.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "ui/registry/UIViews.h"
#include "ui/rewards/RewardViewModel.h"
#include "ui/utils/TimeHelper.h"
#include "ui/utils/UIHelper.h"

namespace {

using Status = InGameEventStatusComponent_Status;

// First is the free reward, second the paid one. A stage missing from the record counts as
// unclaimed in both.
std::pair<bool, bool> ClaimsOf(const MetaEntity& event, int32_t requirement) {
  if (!event.hasDungeonEventProgression()) return {false, false};
  const auto& records = event.dungeonEventProgression().claimedRewards;
  const auto found = records.find(requirement);
  return found != records.end() ? found->second : std::pair<bool, bool>{false, false};
}

MetaContext& Meta() { return Contexts::sharedInstance().meta(); }

}  // namespace

// The event panel.

const engine::FieldTable<DungeonEventViewModel>& DungeonEventViewModel::Fields() {
  using T = DungeonEventViewModel;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Property("HasEvent", &T::HasEvent)
                                                 .Property("Levels", &T::LevelRequirements)
                                                 .Property("ProgressionNormalized", &T::ProgressionNormalized)
                                                 .Property("NextProgression", &T::NextProgression)
                                                 .Property("NextRequirement", &T::NextRequirement)
                                                 .Property("NextRewards", &T::NextRewardCells)
                                                 .Property("IsAllStagesCompleted", &T::IsAllStagesCompleted)
                                                 .Property("HasUnclaimedRewards", &T::HasUnclaimedRewards)
                                                 .Property<const std::string&>("RemainingTime", &T::RemainingTime)
                                                 .Method("OpenPopup", &T::OpenPopup)
                                                 .Method("OpenInfoPopup", &T::OpenInfoPopup);
  return table;
}

// Destroy also runs here, so the listener entity cannot outlive the object it points to.
DungeonEventViewModel::~DungeonEventViewModel() { Destroy(); }

void DungeonEventViewModel::Initialize(const BindingValue&) {
  // Drops the listener of an earlier Initialize; otherwise a second call would leave two entities
  // reporting to this object.
  Destroy();
  // A separate entity carries the listeners, so they stay registered while events come and go.
  MetaEntity* listener = Meta().CreateEntity();
  listener->AddAnyDungeonEventProgressionListener(static_cast<IAnyDungeonEventProgressionListener*>(this));
  listener->AddAnyDungeonEventProgressionRemovedListener(
      static_cast<IAnyDungeonEventProgressionRemovedListener*>(this));
  listener_ = entities::EntityHandle<MetaEntity>(listener);
  // The listeners report only later changes, so the present state is read once here. The event
  // comes first because the remaining time is taken from its dates.
  UpdateEvent();
  UpdateRemainingTime();
}

// Resetting the handle makes a repeated call harmless, which matters because Initialize, the owner
// and the destructor may each call it.
void DungeonEventViewModel::Destroy() {
  if (MetaEntity* listener = listener_.Get()) listener->Destroy();
  listener_.Reset();
}

void DungeonEventViewModel::Update() {
  const MetaEntity* event = event_.Get();
  if (event == nullptr || !event->hasInGameEventStatus() || !GameServices::IsInitialized()) return;
  // Compares whole seconds, so while the event has live dates the text is rebuilt when the second
  // changes and not on each update.
  if (static_cast<int64_t>(std::floor(LevelRecord::UtcNow().ToUnixSeconds())) != shownSecond_) UpdateRemainingTime();
}

std::vector<int32_t> DungeonEventViewModel::LevelRequirements() const {
  std::vector<int32_t> requirements;
  requirements.reserve(levels_.size());
  for (const DungeonEventLevel& level : levels_) requirements.push_back(level.second);
  return requirements;
}

// Looks the event up afresh each time, since the progression may have been removed or may now sit
// on another entity.
void DungeonEventViewModel::UpdateEvent() {
  MetaEntity* event = DungeonEventExtensions::FindEvent(Meta());
  event_ = entities::EntityHandle<MetaEntity>(event);
  if (event == nullptr) {
    hasEvent_ = false;
    OnPropertyChanged("HasEvent");
    return;
  }
  // Filled before UpdateProgression, which measures the passed levels against this list.
  levels_.clear();
  if (const DungeonEventConfigComponent* config = DungeonEventExtensions::GetConfig(*event))
    for (const auto& [requirement, level] : config->levels) levels_.emplace_back(event_, requirement);
  OnPropertyChanged("Levels");
  UpdateProgression(*event);
  // The panel counts as having an event only in the started status; an ended event keeps its
  // handle, so OpenPopup can still show its ended popup.
  hasEvent_ = event->hasInGameEventStatus() && event->inGameEventStatus().value == Status::Started;
  OnPropertyChanged("HasEvent");
}

// Finds the first stage not reached yet and derives both bars from it; each stage takes an equal
// share of the whole bar, however many levels it needs. Expects an event with progression and
// levels_ in ascending order.
void DungeonEventViewModel::UpdateProgression(const MetaEntity& event) {
  const int32_t passed = event.dungeonEventProgression().passedLevels;
  const auto count = static_cast<double>(levels_.size());
  // Past the last stage the bar stays full on the last one.
  nextProgression_ = 1;
  progressionNormalized_ = 1;
  nextRequirement_ = levels_.empty() ? 0 : levels_.back().second;
  int32_t lower = 0;
  for (size_t i = 0; i < levels_.size(); ++i) {
    const int32_t upper = levels_[i].second;
    if (passed < upper) {
      // With stages at 3, 5 and 10 and 4 passed levels, the current stage is 5 and its bar is (4 -
      // 3) / (5 - 3) = 0.5.
      nextProgression_ = upper > lower ? static_cast<double>(passed - lower) / (upper - lower) : 0;
      // In the same example one of three stages is complete, so the whole bar is 1/3 + 0.5/3 =
      // 0.5.
      progressionNormalized_ = static_cast<float>(static_cast<double>(i) / count + nextProgression_ / count);
      nextRequirement_ = upper;
      break;
    }
    // The stage just passed becomes the zero point of the next stage's bar.
    lower = upper;
  }
  // Runs after the loop because it needs the chosen requirement; past the last stage it previews
  // that last stage again.
  nextRewards_ = DungeonEventExtensions::Preview(event, false, nextRequirement_);
  nextCells_.Set(nextRewards_);
  isAllStagesCompleted_ = !levels_.empty() && passed >= levels_.back().second;
  // Looks at free rewards only; a reached stage whose paid reward is still unbought does not set
  // the flag.
  hasUnclaimedRewards_ = false;
  for (const DungeonEventLevel& level : levels_)
    if (passed >= level.second && !ClaimsOf(event, level.second).first) hasUnclaimedRewards_ = true;
  OnPropertyChanged("NextProgression");
  OnPropertyChanged("ProgressionNormalized");
  OnPropertyChanged("NextRequirement");
  OnPropertyChanged("NextRewards");
  OnPropertyChanged("IsAllStagesCompleted");
  OnPropertyChanged("HasUnclaimedRewards");
}

void DungeonEventViewModel::UpdateRemainingTime() {
  const MetaEntity* event = event_.Get();
  // Cleared first, so the text is empty when there is no event, no live dates or no localization.
  remainingTime_.clear();
  if (event != nullptr && event->hasLiveInGameEvent() && GameServices::IsInitialized()) {
    const DateTime now = LevelRecord::UtcNow();
    // Remembered even when no text can be made, so Update waits for the next second before trying
    // again.
    shownSecond_ = static_cast<int64_t>(std::floor(now.ToUnixSeconds()));
    // The time left is held at zero or above and one second is added: 10.5 seconds left are
    // formatted as 11.5, and a passed end date as 1.
    if (GameServices::Localization() != nullptr)
      remainingTime_ =
          TimeHelper::FormatTimeChars(std::max(0.0, event->liveInGameEvent().endDate.SecondsSince(now)) + 1, true, 2);
  }
  OnPropertyChanged("RemainingTime");
}

void DungeonEventViewModel::OpenPopup() {
  MetaEntity* event = event_.Get();
  if (event == nullptr) return;
  if (event->hasInGameEventStatus() && event->inGameEventStatus().value == Status::Ended) {
    // Copied into the callback by value, so the popup does not depend on this view model.
    entities::EntityHandle<MetaEntity> handle = event_;
    UIViews::Popup::DungeonEventEnded.Show([handle](DungeonEventEndedPopupProperties& popup) {
      popup.eventEntity = handle;
      popup.automaticallyOpened = false;
    });
    return;
  }
  UIViews::Popup::DungeonEventRewards.Show();
  MetaContext& meta = Meta();
  const std::string rotation = event->hasRotatingInGameEvent() ? event->rotatingInGameEvent().id : std::string();
  // A rotation id that differs from the stored one means the info popup was not yet shown for this
  // rotation; without stats it is skipped.
  if (meta.hasStats() && meta.stats().data.lastDungeonEventId != rotation) {
    UIViews::Popup::DungeonEventInfo.Show();
    meta.stats().data.lastDungeonEventId = rotation;
  }
}

void DungeonEventViewModel::OpenInfoPopup() { UIViews::Popup::DungeonEventInfo.Show(); }

void DungeonEventViewModel::OnAnyDungeonEventProgression(MetaEntity*, int32_t,
                                                         const OrderedMap<int32_t, std::pair<bool, bool>>&) {
  UpdateEvent();
}

// The lookup then finds no event, or another one, and the panel follows it.
void DungeonEventViewModel::OnAnyDungeonEventProgressionRemoved(MetaEntity*) { UpdateEvent(); }

// One stage.

const engine::FieldTable<DungeonEventLevelViewModel>& DungeonEventLevelViewModel::Fields() {
  using T = DungeonEventLevelViewModel;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(ViewModelBase::Fields())
          .Property("Requirement", &T::Requirement)
          .Property("FreeRewards", &T::FreeRewardCells)
          .Property("PaidRewards", &T::PaidRewardCells)
          .Property<const std::string&>("PaidCost", &T::PaidCost)
          .Property("IsUnlocked", &T::IsUnlocked)
          .Property("IsFreeClaimed", &T::IsFreeClaimed)
          .Property("IsPaidClaimed", &T::IsPaidClaimed)
          .Property("IsFreeUnlockedAndNotClaimed", &T::IsFreeUnlockedAndNotClaimed)
          .Property("IsPaidBuyable", &T::IsPaidBuyable)
          .Method("ClaimFree", &T::ClaimFree)
          .Method("BuyPaid", &T::BuyPaid);
  return table;
}

// The event holds a raw pointer to this object, so it has to be detached before the object goes
// away.
DungeonEventLevelViewModel::~DungeonEventLevelViewModel() { RemoveListener(); }

// The list binder's form: takes a bare requirement and pairs it with the current event. An
// argument of another type or a missing event leaves the view model as it was.
void DungeonEventLevelViewModel::Initialize(const BindingValue& arg) {
  const int32_t* requirement = arg.get<int32_t>();
  MetaEntity* event = DungeonEventExtensions::FindEvent(Meta());
  if (requirement == nullptr || event == nullptr) return;
  Initialize(DungeonEventLevel{entities::EntityHandle<MetaEntity>(event), *requirement});
}

void DungeonEventLevelViewModel::Initialize(const DungeonEventLevel& level) {
  // Detaches from the former event while event_ still names it; after the assignment below that
  // event could no longer be reached.
  RemoveListener();
  MetaEntity* event = level.first.Get();
  if (event == nullptr) return;
  event_ = level.first;
  requirement_ = level.second;
  event->AddAnyDungeonEventProgressionListener(static_cast<IAnyDungeonEventProgressionListener*>(this));
  // Both previews are drawn once here and kept, since progress changes a stage's status but not
  // its seed.
  freeRewards_ = DungeonEventExtensions::Preview(*event, false, requirement_);
  paidRewards_ = DungeonEventExtensions::Preview(*event, true, requirement_);
  freeCells_.Set(freeRewards_);
  paidCells_.Set(paidRewards_);
  const DungeonEventConfigComponent_LevelData* data = DungeonEventExtensions::GetLevel(*event, requirement_);
  // The price text stays empty for a stage without data or without a paid currency.
  paidCost_ = data != nullptr && !data->paidCurrency.empty() && GameServices::IsInitialized()
                  ? UIHelper::FormatCurrency(data->paidCurrency, data->paidCost)
                  : std::string();
  OnPropertyChanged("Requirement");
  OnPropertyChanged("FreeRewards");
  OnPropertyChanged("PaidRewards");
  OnPropertyChanged("PaidCost");
  // Last, because it compares the progression with the requirement set above.
  UpdateStatus();
}

void DungeonEventLevelViewModel::Destroy() { RemoveListener(); }

// Does nothing when the event is gone or has no listeners. The handle is reset either way, so a
// second call finds no event.
void DungeonEventLevelViewModel::RemoveListener() {
  MetaEntity* event = event_.Get();
  if (event != nullptr && event->hasAnyDungeonEventProgressionListener())
    event->RemoveAnyDungeonEventProgressionListener(static_cast<IAnyDungeonEventProgressionListener*>(this), true);
  event_.Reset();
}

// Keeps the last flags when the event or its progression is gone.
void DungeonEventLevelViewModel::UpdateStatus() {
  const MetaEntity* event = event_.Get();
  if (event == nullptr || !event->hasDungeonEventProgression()) return;
  isUnlocked_ = event->dungeonEventProgression().passedLevels >= requirement_;
  const std::pair<bool, bool> claimed = ClaimsOf(*event, requirement_);
  isFreeClaimed_ = claimed.first;
  isPaidClaimed_ = claimed.second;
  OnPropertyChanged("IsUnlocked");
  OnPropertyChanged("IsFreeClaimed");
  OnPropertyChanged("IsPaidClaimed");
  // This and the next property are computed from the flags above, so they have to be announced
  // along with them.
  OnPropertyChanged("IsFreeUnlockedAndNotClaimed");
  OnPropertyChanged("IsPaidBuyable");
}

// Only files a request, with false for the free reward; the claimed flag changes once the
// progression reports it.
void DungeonEventLevelViewModel::ClaimFree() {
  if (MetaEntity* event = event_.Get()) event->ReplaceClaimDungeonEventReward(requirement_, false);
}

void DungeonEventLevelViewModel::BuyPaid() {
  MetaEntity* event = event_.Get();
  if (event == nullptr) return;
  const DungeonEventConfigComponent_LevelData* data = DungeonEventExtensions::GetLevel(*event, requirement_);
  if (data == nullptr) return;
  // Checked before the confirmation, so a player who is short of currency goes to the shop and no
  // claim is requested.
  if (!CurrencyExtensions::CanAfford(Meta(), data->paidCurrency, data->paidCost)) {
    ShopExtensions::OpenShopPopupByCurrency("dungeon_event_reward", "diamond");
    return;
  }
  // Handle and requirement are copied for the confirm callback, which may run after the event is
  // gone or this view model shows another stage.
  entities::EntityHandle<MetaEntity> handle = event_;
  const int32_t requirement = requirement_;
  ShopExtensions::ConfirmPurchase(
      [this, data](ShopConfirmationPopupProperties& confirmation) {
        confirmation.rewards = paidRewards_;
        confirmation.costCurrency = data->paidCurrency;
        confirmation.costAmount = data->paidCost;
      },
      [handle, requirement] {
        // True asks for the paid reward; if the event has gone by then, nothing is requested.
        if (MetaEntity* target = handle.Get()) target->ReplaceClaimDungeonEventReward(requirement, true);
      });
}

void DungeonEventLevelViewModel::OnAnyDungeonEventProgression(MetaEntity*, int32_t,
                                                              const OrderedMap<int32_t, std::pair<bool, bool>>&) {
  UpdateStatus();
}
