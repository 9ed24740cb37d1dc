/*
 * Runs the small popups around the treasure mine: the entry screen, the leave confirmation, the
 * list of granted rewards and the ticket offer. As a popup appears, it copies what it shows from
 * the meta context, the event config or its own properties into private members, then announces
 * each bound property by name so the view rereads it. Leaving a run goes from the confirmation
 * through the mine's EndRun to ShowTreasureMineRunEnd, which opens the ticket offer and the reward
 * list as the result demands. The entry screen also listens to the ticket currency while it is
 * shown, so its count follows purchases made on top of it.
 */
#include "screens/events/TreasureMineSmallPopups.h"

#include <cmath>
#include <memory>
#include <utility>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/rewards/RewardHelper.h"
#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "framework/utils/CheckedCast.h"
#include "framework/utils/lists/ListController.h"
#include "game/events/in_game_events/InGameEventExtensions.h"
#include "game/events/treasure_mine/TreasureMineExtensions.h"
#include "game/shop/shop/DiamondPurchase.h"
#include "game/shop/shop/ShopExtensions.h"
#include "game/world/hero/HeroSkinController.h"
#include "game/world/level/LevelRecord.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "platform/engine/GameObject.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/panels/CurrencyPanelProperties.h"
#include "ui/registry/UIViews.h"
#include "ui/rewards/RewardViewModel.h"
#include "ui/utils/TimeHelper.h"
#include "ui/utils/UIHelper.h"

// These instantiations answer the extern template declarations in the header. Files including that
// header rely on the code emitted here, so a popup with a new properties type needs both halves or
// the program fails to link.
template class UIFrame<TreasureMineQuitPopupProperties>;
template class UIPopup<TreasureMineQuitPopupProperties>;
template class UIFrame<TreasureMineRewardsPopupProperties>;
template class UIPopup<TreasureMineRewardsPopupProperties>;
template class UIFrame<TreasureMineTokenPopupProperties>;
template class UIPopup<TreasureMineTokenPopupProperties>;

namespace {

namespace TM = TreasureMineExtensions;

constexpr int kTimeParts = 2;

// Wraps each granted reward in an object of its own, in the order of allRewards, because the lists
// bind to engine objects rather than plain reward data. The caller owns the result.
std::vector<std::unique_ptr<RewardValue>> ValuesOf(const RewardHelper::RewardData& data) {
  std::vector<std::unique_ptr<RewardValue>> values;
  for (const auto& reward : data.allRewards) {
    auto value = std::make_unique<RewardValue>();
    value->reward = reward;
    values.push_back(std::move(value));
  }
  return values;
}

// The pointers are borrowed from the vector and die with its elements. Whoever refills the vector
// must announce "Rewards" afterwards, so that the list drops the old pointers.
std::vector<engine::Object*> Objects(const std::vector<std::unique_ptr<RewardValue>>& values) {
  std::vector<engine::Object*> out;
  for (const auto& value : values) out.push_back(value.get());
  return out;
}

void OfferTickets() {
  UIViews::Popup::TreasureMineToken.Show([](TreasureMineTokenPopupProperties& p) {
    p.type = TreasureMineTokenPopupProperties::Type::IAP;
    CurrencyPanelLayout::SetCurrencies(p, Currency{});
  });
}

}  // namespace

void ShowTreasureMineRunEnd(TM::RunEnd end) {
  // Comes before the test for rewards, so a run that granted nothing can still end with a ticket
  // offer.
  if (end.offerTickets) OfferTickets();
  if (!RewardHelper::HasAnyReward(end.rewards)) return;
  FlyingObjectHelper::CreateFlyingObjects(end.rewards);
  // The callback reads `end` by reference; the parameter lives until this function returns.
  UIViews::Popup::TreasureMineRewards.Show([&end](TreasureMineRewardsPopupProperties& p) {
    p.rewardData = end.rewards;
    p.isFinished = end.isFinished;
  });
}

// ---- properties ----

const engine::FieldTable<TreasureMineQuitPopupProperties>& TreasureMineQuitPopupProperties::Fields() {
  using T = TreasureMineQuitPopupProperties;
  // Built once, on the first call, on top of the inherited fields. The strings are the names by
  // which the fields are looked up, so renaming a member leaves its binding name untouched.
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Field("isQuit", &T::isQuit);
    return t;
  }();
  return table;
}

const engine::FieldTable<TreasureMineRewardsPopupProperties>& TreasureMineRewardsPopupProperties::Fields() {
  using T = TreasureMineRewardsPopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Field("isFinished", &T::isFinished);
    // Entered by name alone, without a member pointer, unlike isFinished above.
    t.Declared("rewardData");
    return t;
  }();
  return table;
}

const engine::EnumInfo& TreasureMineTokenPopupProperties::TypeNames() {
  // The numbers have to agree with the enumerators of Type, since the field table pairs this list
  // with the `type` member.
  static const engine::EnumInfo info{"TreasureMineTokenPopupType", {{"Diamond", 0}, {"IAP", 1}}};
  return info;
}

const engine::FieldTable<TreasureMineTokenPopupProperties>& TreasureMineTokenPopupProperties::Fields() {
  using T = TreasureMineTokenPopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Field("type", &T::type, &TypeNames());
    return t;
  }();
  return table;
}

// ---- TreasureMineEnterPopup ----

const engine::FieldTable<TreasureMineEnterPopup>& TreasureMineEnterPopup::Fields() {
  using T = TreasureMineEnterPopup;
  // The names given here are the ones OnPropertyChanged is called with below; a name changed in
  // one place must change in the other.
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<>::Fields())
                                                 .Property("EventEntity", &T::EventEntityValue)
                                                 .Property<const std::string&>("RemainingTime", &T::RemainingTime)
                                                 .Property("CurrentTicket", &T::CurrentTicket)
                                                 .Property("RequiredTicket", &T::RequiredTicket)
                                                 .Property("Rewards", &T::Rewards)
                                                 .Method("Enter", &T::Enter);
  return table;
}

// The currency entity holds a raw pointer to this popup, so the destructor unregisters too, for a
// popup destroyed without OnBeforeDisappear having run.
TreasureMineEnterPopup::~TreasureMineEnterPopup() { StopListening(); }

std::vector<engine::Object*> TreasureMineEnterPopup::Rewards() const { return Objects(rewards_); }

// Works without an event or config as well: the prize list is then empty, the ticket price 0 and
// the time label blank or unchanged.
void TreasureMineEnterPopup::OnBeforeAppear() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  MetaEntity* event = ContextsExtensions::GetEntityWithUniqueId(meta, TM::kEventId);
  event_.Set(event);
  OnPropertyChanged("EventEntity");
  rewards_.clear();
  const TreasureMineConfigComponent* config = TM::Config();
  if (event != nullptr && config != nullptr && config->floors.contains(config->maxLevel)) {
    const int32_t seed = TM::FinalRewardSeed(*event);
    // Previews the last floor's rewards from the event's own seed. Every reward runs with the same
    // seed, one above the floor's: a floor seed of 41 previews each reward with 42.
    for (const auto& [rarity, id] : TM::GetFloor(config->maxLevel, seed, false).rewardIds) {
      FunctionData preview;
      auto value = std::make_unique<RewardValue>();
      if (TM::RunReward({rarity, id, seed + 1}, true, preview)) {
        const RewardHelper::RewardData data = RewardHelper::GetRewardData(&preview);
        if (!data.allRewards.empty()) value->reward = data.allRewards.front();
      }
      // Pushed even when the preview fails or yields nothing, so the list keeps one entry per
      // reward id. Of a preview with several rewards, the first is shown.
      rewards_.push_back(std::move(value));
    }
  }
  OnPropertyChanged("Rewards");
  ConfigEntity* eventConfig = nullptr;
  if (event != nullptr) ConfigManager::TryGetConfig(TM::kEventId, eventConfig);
  requiredTicket_ = eventConfig != nullptr && eventConfig->hasInGameEventConfig()
                        ? CheckedCast<int32_t>(eventConfig->inGameEventConfig().entranceFeeAmount)
                        : 0;
  OnPropertyChanged("RequiredTicket");
  RefreshTickets();
  // Drops an earlier registration first, so appearing twice in a row does not leave two listeners
  // behind.
  StopListening();
  if (MetaEntity* currency = ContextsExtensions::GetEntityWithUniqueId(meta, TM::kTicket)) {
    currency->AddCurrencyListener(static_cast<ICurrencyListener*>(this));
    currency_ = entities::EntityHandle<MetaEntity>(currency);
  }
  RefreshRemainingTime();
}

void TreasureMineEnterPopup::OnBeforeDisappear() { StopListening(); }

// May be called repeatedly: the handle is reset at the end, so the destructor finds nothing left
// to do after a normal disappearance. The listener component is tested too, as the entity may have
// lost it in the meantime.
void TreasureMineEnterPopup::StopListening() {
  if (MetaEntity* currency = currency_.Get(); currency != nullptr && currency->hasCurrencyListener())
    currency->RemoveCurrencyListener(static_cast<ICurrencyListener*>(this));
  currency_.Reset();
}

// Also runs on each currency change. The balance is read afresh instead of being taken from the
// listener's arguments.
void TreasureMineEnterPopup::RefreshTickets() {
  currentTicket_ =
      CheckedCast<int32_t>(CurrencyExtensions::GetCurrency(Contexts::sharedInstance().meta(), TM::kTicket));
  OnPropertyChanged("CurrentTicket");
}

// Without an event the label is cleared; with an event that lacks a status or live data it keeps
// its last text. After the end the time is held at 0: an event that ended 3 seconds ago gives -3 +
// 1 = -2, shown as 0.
void TreasureMineEnterPopup::RefreshRemainingTime() {
  const MetaEntity* event = event_.Get();
  if (event == nullptr) {
    remainingTime_.clear();
    OnPropertyChanged("RemainingTime");
    return;
  }
  if (!event->hasInGameEventStatus() || !event->hasLiveInGameEvent()) return;
  // One second more, so the label reaches 0 as the event ends, not before.
  const double left = event->liveInGameEvent().endDate.SecondsSince(LevelRecord::UtcNow()) + 1;
  remainingTime_ = TimeHelper::FormatTimeChars(left > 0 ? left : 0, true, kTimeParts);
  OnPropertyChanged("RemainingTime");
}

void TreasureMineEnterPopup::Update() {
  const MetaEntity* event = event_.Get();
  if (event == nullptr || !event->hasInGameEventStatus()) return;
  // Whole seconds limit the label to one rebuild per second: times 100.2 and 100.9 both give 100,
  // and the second call returns early.
  const auto second = static_cast<int64_t>(std::floor(LevelRecord::UtcNow().ToUnixSeconds()));
  if (second == lastSecond_) return;
  lastSecond_ = second;
  RefreshRemainingTime();
}

// A missing fee or an empty currency name counts as free entry. When the balance is short, the
// diamond offer opens and the event is left untouched.
void TreasureMineEnterPopup::Enter() {
  MetaEntity* event = event_.Get();
  if (event == nullptr) return;
  const auto fee = InGameEventExtensions::GetEntranceFee(*event);
  if (fee && !fee->first.empty() &&
      !CurrencyExtensions::CanAfford(Contexts::sharedInstance().meta(), fee->first, fee->second)) {
    UIViews::Popup::TreasureMineToken.Show([](TreasureMineTokenPopupProperties& p) {
      p.type = TreasureMineTokenPopupProperties::Type::Diamond;
      CurrencyPanelLayout::SetCurrencies(p, Currency::Diamond);
    });
    return;
  }
  // Entering is requested by adding a component to the event; no tickets are deducted here. The
  // test keeps a second tap from adding it again while the first is still pending.
  if (!event->hasEnterInGameEvent()) event->AddEnterInGameEvent(nullptr);
}

// ---- TreasureMineQuitPopup ----

const engine::FieldTable<TreasureMineQuitPopup>& TreasureMineQuitPopup::Fields() {
  using T = TreasureMineQuitPopup;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(UIPopup<TreasureMineQuitPopupProperties>::Fields())
          .Property("Rewards", &T::Rewards)
          .Property("RemainingFloorsForTreasureRoom", &T::RemainingFloorsForTreasureRoom)
          .Property("IsQuit", &T::IsQuit)
          .Method("Quit", &T::Quit)
          .Method("GiveUp", &T::GiveUp);
  return table;
}

std::vector<engine::Object*> TreasureMineQuitPopup::Rewards() const { return Objects(rewards_); }

void TreasureMineQuitPopup::OnBeforeAppear() {
  const MetaContext& meta = Contexts::sharedInstance().meta();
  rewards_.clear();
  // Without a run in progress the list stays empty and the remaining floors are counted from floor
  // 0.
  if (meta.hasTreasureMine()) rewards_ = ValuesOf(meta.treasureMine().currentRewardData);
  OnPropertyChanged("Rewards");
  remainingFloors_ = TM::RemainingFloorsForTreasureRoom(meta.hasTreasureMine() ? meta.treasureMine().currentFloor : 0);
  OnPropertyChanged("RemainingFloorsForTreasureRoom");
  OnPropertyChanged("IsQuit");
}

void TreasureMineQuitPopup::Quit() { Leave(true); }

void TreasureMineQuitPopup::GiveUp() { Leave(false); }

// Both buttons end here and differ in `keep` alone. The mine and this popup are dismissed before
// the run ends, so the result popups open after them; without a run, closing is all that happens.
void TreasureMineQuitPopup::Leave(bool keep) {
  MetaContext& meta = Contexts::sharedInstance().meta();
  UIViews::Popup::TreasureMine.Hide();
  Close();
  if (!meta.hasTreasureMine()) return;
  TM::RunEnd end = TM::EndRun(meta, keep, "quit");
  ShowTreasureMineRunEnd(std::move(end));
}

// ---- TreasureMineRewardsPopup ----

const engine::FieldTable<TreasureMineRewardsPopup>& TreasureMineRewardsPopup::Fields() {
  using T = TreasureMineRewardsPopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<TreasureMineRewardsPopupProperties>::Fields())
                                                 .Field("listController", &T::listController)
                                                 .Field("heroSkin", &T::heroSkin)
                                                 .Property("Rewards", &T::Rewards)
                                                 .Property("IsFinished", &T::IsFinished);
  return table;
}

std::vector<engine::Object*> TreasureMineRewardsPopup::Rewards() const { return Objects(rewards_); }

void TreasureMineRewardsPopup::OnBeforeAppear() {
  // Missing properties give an empty list, in line with IsFinished, which is then false.
  rewards_ = properties ? ValuesOf(properties->rewardData) : std::vector<std::unique_ptr<RewardValue>>{};
  OnPropertyChanged("Rewards");
  OnPropertyChanged("IsFinished");
  if (heroSkin) heroSkin->Init();
}

void TreasureMineRewardsPopup::OnBeforeDisappear() {
  if (!listController) return;
  std::vector<RewardViewModel*> cells;
  // Collected before the popup disappears, while the cells are still there to start the flight
  // from.
  listController->gameObject()->GetComponentsInChildren<RewardViewModel>(cells);
  for (RewardViewModel* cell : cells) cell->Collect();
}

// Undoes the Init from OnBeforeAppear, and waits until the popup is gone so the hero stays visible
// while it closes.
void TreasureMineRewardsPopup::OnAfterDisappear() {
  if (heroSkin) heroSkin->Destroy();
}

// ---- TreasureMineTokenPopup ----

const engine::FieldTable<TreasureMineTokenPopup>& TreasureMineTokenPopup::Fields() {
  using T = TreasureMineTokenPopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<TreasureMineTokenPopupProperties>::Fields())
                                                 .Field("ticketAmount", &T::ticketAmount)
                                                 .Field("diamondPrice", &T::diamondPrice)
                                                 .Property("IsDiamondOffer", &T::IsDiamondOffer)
                                                 .Property("IsIAPOffer", &T::IsIAPOffer)
                                                 .Property<const std::string&>("DiamondCost", &T::DiamondCost)
                                                 .Method("BuyWithDiamonds", &T::BuyWithDiamonds)
                                                 .Method("OpenStore", &T::OpenStore);
  return table;
}

void TreasureMineTokenPopup::OnBeforeAppear() {
  // Formatted on each appearance because diamondPrice is a reflected field and may differ from its
  // default of 25.
  diamondCost_ = UIHelper::FormatCurrency(DiamondPurchase::kCurrency, diamondPrice);
  OnPropertyChanged("DiamondCost");
  OnPropertyChanged("IsDiamondOffer");
  OnPropertyChanged("IsIAPOffer");
}

// With the default values, 25 diamonds buy 5 tickets. The tickets are added in the purchase
// callback, so they depend on the purchase going through.
void TreasureMineTokenPopup::BuyWithDiamonds() {
  // Copied so that the callback can grant the tickets without touching the popup, which may be
  // gone by then; for the same reason `self` is tested before closing.
  const int32_t amount = ticketAmount;
  engine::Ref<TreasureMineTokenPopup> self(this);
  DiamondPurchase::Buy({diamondPrice, "treasure_mine_tickets", "UI/treasure_mine/buy_tickets",
                        CurrencyEventData{"treasure_mine", "tickets"}},
                       [amount, self] {
                         CurrencyExtensions::AddCurrency(Contexts::sharedInstance().meta(), TM::kTicket, amount,
                                                         CurrencyEventData{"treasure_mine", "tickets"});
                         if (self) self->Close();
                       });
}

void TreasureMineTokenPopup::OpenStore() {
  Close();
  ShopExtensions::OpenShopPopupByCurrency("treasure_mine_tickets", TM::kTicket);
}
