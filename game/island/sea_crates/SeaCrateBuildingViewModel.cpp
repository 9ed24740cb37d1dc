/*
 * Copies entity state into cached fields for the tooltip's bindings and raises a property change
 * after each update. The first model listens on the building and on an entity of its own, fills
 * its fields in Initialize and then follows events; only the reset countdown is polled by frame.
 * Its purchases end as a boost request on the building, left for the boost system to serve. The
 * second model recomputes from the building whenever a boost changes or goes. Both hand out
 * pointers to themselves as listeners, so Destroy must run before they go away.
 */
#include "game/island/sea_crates/SeaCrateBuildingViewModel.h"

#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "game/island/boosters/BoosterOverlay.h"
#include "game/shop/shop/ShopConfirmationPopupProperties.h"
#include "game/shop/shop/ShopExtensions.h"
#include "game/world/level/LevelRecord.h"
#include "generated/ConfigContext.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "platform/engine/Concat.h"
#include "platform/engine/Engine.h"
#include "platform/entities/Group.h"
#include "ui/registry/UIViews.h"
#include "ui/utils/NumberExtensions.h"
#include "ui/utils/UIHelper.h"

namespace {

// Counted in frames, not seconds: about once a second at 60 frames per second.
constexpr int kSlowRefreshFrames = 60;

const SeaCrateConfigComponent* SeaCrateConfig() {
  const ConfigContext& config = Contexts::sharedInstance().config();
  return config.hasSeaCrateConfig() ? &config.seaCrateConfig() : nullptr;
}

// Without a building the request is dropped. A second request made before the first is served
// overwrites it, since the component is replaced.
void AddRequest(bool isAd) {
  if (MetaEntity* building = Contexts::sharedInstance().meta().seaCrateBuildingEntity())
    building->ReplaceActivateSeaCrateBoost(isAd);
}

}  // namespace

// These names are also the strings given to OnPropertyChanged, so a rename has to be made in both
// places.
const engine::FieldTable<SeaCrateBuildingViewModel>& SeaCrateBuildingViewModel::Fields() {
  using T = SeaCrateBuildingViewModel;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Property("IsFull", &T::IsFull)
                                                 .Property("CurrentCrateAmount", &T::CurrentCrateAmount)
                                                 .Property("MaxCrateAmount", &T::MaxCrateAmount)
                                                 .Property("TimerNormalized", &T::TimerNormalized)
                                                 .Property("HasAdChance", &T::HasAdChance)
                                                 .Property<const std::string&>("AdChances", &T::AdChances)
                                                 .Property<const std::string&>("AdBushAmount", &T::AdBushAmount)
                                                 .Property<const std::string&>("BoostAmount", &T::BoostAmount)
                                                 .Property<const std::string&>("PaidBushAmount", &T::PaidBushAmount)
                                                 .Property<const std::string&>("PaidCost", &T::PaidCost)
                                                 .Property<const std::string&>("TimeToReset", &T::TimeToReset)
                                                 .Method("PurchaseBoost", &T::PurchaseBoost);
  return table;
}

std::string SeaCrateBuildingViewModel::BoostSeconds(int32_t duration) {
  return duration < 0 ? "Refill?" : engine::Concat("+", std::to_string(duration));
}

void SeaCrateBuildingViewModel::Initialize(const BindingValue&) {
  Contexts& contexts = Contexts::sharedInstance();
  // Initialize may run again on the same model; dropping the earlier listeners first keeps it from
  // being registered twice.
  Unregister();
  seaCrateGroup_ = &contexts.game().GetGroup(GameMatcher::SeaCrate());
  configEntity_ = entities::EntityHandle<ConfigEntity>(contexts.config().seaCrateConfigEntity());
  // The crate listeners sit on an entity made just for this model, so destroying that one entity
  // detaches both.
  GameEntity* listener = contexts.game().CreateEntity();
  listener->AddAnySeaCrateListener(static_cast<IAnySeaCrateListener*>(this));
  listener->AddAnySeaCrateRemovedListener(static_cast<IAnySeaCrateRemovedListener*>(this));
  gameListener_ = entities::EntityHandle<GameEntity>(listener);
  // With no building yet, metaListener_ stays empty, and the timer, chances and countdown keep
  // their old values until Initialize runs again.
  if (MetaEntity* building = contexts.meta().seaCrateBuildingEntity()) {
    building->AddSeaCrateBuildingListener(static_cast<ISeaCrateBuildingListener*>(this));
    metaListener_ = entities::EntityHandle<MetaEntity>(building);
  }
  UpdateAmount();
  UpdateTimer();
  // The listener hears only later changes, so the current state is pushed through the same handler
  // once.
  if (MetaEntity* building = metaListener_.Get()) {
    const SeaCrateBuildingComponent& state = building->seaCrateBuilding();
    OnSeaCrateBuilding(building, state.timer, state.resetDate, state.adChances);
  }
  if (const SeaCrateConfigComponent* c = SeaCrateConfig()) {
    adBushAmount_ = BoostSeconds(c->adBoostDuration);
    paidBushAmount_ = BoostSeconds(c->paidBoostDuration);
    paidCost_ = UIHelper::FormatCurrency(c->paidCostCurrency, c->paidCost);
    // A multiplier of 1.5 becomes 150 and shows as "150%".
    boostAmount_ = NumberExtensions::FormatNumber(static_cast<double>(c->boostMultiplier) * 100, "0.##") + "%";
    for (const char* name : {"AdBushAmount", "PaidBushAmount", "PaidCost", "BoostAmount"}) OnPropertyChanged(name);
  }
  UpdateTimeToReset();
}

void SeaCrateBuildingViewModel::Destroy() { Unregister(); }

// The model's own entity is destroyed outright, but the building is shared, so only this listener
// is taken off it. Resetting both handles makes a second call harmless.
void SeaCrateBuildingViewModel::Unregister() {
  if (GameEntity* listener = gameListener_.Get()) listener->Destroy();
  if (MetaEntity* building = metaListener_.Get(); building != nullptr && building->hasSeaCrateBuildingListener())
    building->RemoveSeaCrateBuildingListener(static_cast<ISeaCrateBuildingListener*>(this));
  gameListener_.Reset();
  metaListener_.Reset();
}

void SeaCrateBuildingViewModel::UpdateAmount() {
  currentCrateAmount_ = seaCrateGroup_ != nullptr ? static_cast<int32_t>(seaCrateGroup_->count()) : 0;
  const SeaCrateConfigComponent* c = SeaCrateConfig();
  maxCrateAmount_ = c != nullptr ? c->maxCrate : 0;
  // Without a config the maximum is 0, so even an empty sea counts as full.
  isFull_ = currentCrateAmount_ >= maxCrateAmount_;
  for (const char* name : {"CurrentCrateAmount", "MaxCrateAmount", "IsFull"}) OnPropertyChanged(name);
}

void SeaCrateBuildingViewModel::UpdateTimer() {
  const SeaCrateConfigComponent* c = SeaCrateConfig();
  const MetaEntity* building = metaListener_.Get();
  if (c == nullptr || building == nullptr || !building->hasSeaCrateBuilding()) return;
  // A timer of 30 with a period of 120 gives 0.25. The value can pass 1 while the timer holds
  // several unspent periods: 360 gives 3. A period of 0 or less gives 0 instead of a division by
  // it.
  timerNormalized_ =
      c->durationPerCrate > 0 ? static_cast<float>(building->seaCrateBuilding().timer / c->durationPerCrate) : 0;
  OnPropertyChanged("TimerNormalized");
}

void SeaCrateBuildingViewModel::UpdateTimeToReset() {
  const MetaEntity* building = metaListener_.Get();
  // Without a reset date the text is left as it was, with no change raised.
  if (building == nullptr || !building->hasSeaCrateBuilding() || !building->seaCrateBuilding().resetDate) return;
  const double seconds = building->seaCrateBuilding().resetDate->SecondsSince(LevelRecord::UtcNow());
  timeToReset_ = BoosterOverlay::FormatTimeChars(seconds, false, 2);
  OnPropertyChanged("TimeToReset");
}

void SeaCrateBuildingViewModel::Update() {
  if (engine::GetTime().frameCount % kSlowRefreshFrames == 0) UpdateTimeToReset();
}

// The timer and date arguments are ignored because UpdateTimer reads the building itself; the
// date's text waits for the next slow refresh.
void SeaCrateBuildingViewModel::OnSeaCrateBuilding(MetaEntity*, double, const std::optional<DateTime>&,
                                                   int32_t adChances) {
  adChances_ = std::to_string(adChances);
  hasAdChance_ = adChances > 0;
  OnPropertyChanged("AdChances");
  OnPropertyChanged("HasAdChance");
  UpdateTimer();
}

void SeaCrateBuildingViewModel::OnAnySeaCrate(GameEntity*) { UpdateAmount(); }

void SeaCrateBuildingViewModel::OnAnySeaCrateRemoved(GameEntity*) { UpdateAmount(); }

// An advert request goes straight to the building. A paid one needs a config, enough currency and
// the player's confirmation, and nothing is deducted here: the confirmation only places the
// request.
void SeaCrateBuildingViewModel::PurchaseBoost(bool isAd) {
  if (isAd) {
    AddRequest(true);
    return;
  }
  const SeaCrateConfigComponent* c = SeaCrateConfig();
  if (c == nullptr) return;
  MetaContext& meta = Contexts::sharedInstance().meta();
  if (!CurrencyExtensions::CanAfford(meta, c->paidCostCurrency, c->paidCost)) {
    ShopExtensions::OpenShopPopupByCurrency(kShopSource, "diamond");
    return;
  }
  // The set-up callback borrows these locals by reference, so it is valid only while this call
  // runs. The confirm callback captures nothing and does not depend on this model still existing.
  const std::string currency = c->paidCostCurrency;
  const double cost = c->paidCost;
  // The boost system checks the price again when it serves the request.
  ShopExtensions::ConfirmPurchase(
      [&](ShopConfirmationPopupProperties& confirmation) {
        confirmation.name = "";
        confirmation.description = UIHelper::Translate(kDescriptionTerm);
        confirmation.costCurrency = currency;
        confirmation.costAmount = cost;
      },
      [] { AddRequest(false); });
}

const engine::FieldTable<SeaCrateBuildingBoostViewModel>& SeaCrateBuildingBoostViewModel::Fields() {
  using T = SeaCrateBuildingBoostViewModel;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(ViewModelBase::Fields())
          .Property("HasBoost", &T::HasBoost)
          .Property<const std::string&>("BoostRemainingTime", &T::BoostRemainingTime)
          .Property("TimeNormalized", &T::TimeNormalized);
  return table;
}

void SeaCrateBuildingBoostViewModel::Initialize(const BindingValue&) {
  // A repeated Initialize keeps the listener entity it already has and only refreshes the values.
  if (!listener_) {
    MetaEntity* listener = Contexts::sharedInstance().meta().CreateEntity();
    listener->AddAnySeaCrateBuildingBoostListener(static_cast<IAnySeaCrateBuildingBoostListener*>(this));
    listener->AddAnySeaCrateBuildingBoostRemovedListener(static_cast<IAnySeaCrateBuildingBoostRemovedListener*>(this));
    listener_ = entities::EntityHandle<MetaEntity>(listener);
  }
  UpdateBoost();
}

void SeaCrateBuildingBoostViewModel::Destroy() {
  if (MetaEntity* listener = listener_.Get()) listener->Destroy();
  listener_.Reset();
}

// Reads the building instead of the event's arguments, so Initialize and both handlers can share
// it. When no boost runs, the time and share keep their last values and only HasBoost tells the
// view to ignore them.
void SeaCrateBuildingBoostViewModel::UpdateBoost() {
  const MetaEntity* building = Contexts::sharedInstance().meta().seaCrateBuildingEntity();
  hasBoost_ = building != nullptr && building->hasSeaCrateBuildingBoost();
  if (hasBoost_) {
    const SeaCrateBuildingBoostComponent& boost = building->seaCrateBuildingBoost();
    boostRemainingTime_ = BoosterOverlay::FormatTimeChars(boost.remainingTime, false, 4);
    // With 45 seconds left of 60 granted this gives 0.75; a maximum of 0 gives 0.
    timeNormalized_ = boost.maxTime > 0 ? boost.remainingTime / boost.maxTime : 0;
    OnPropertyChanged("BoostRemainingTime");
    OnPropertyChanged("TimeNormalized");
  }
  OnPropertyChanged("HasBoost");
}

void SeaCrateBuildingBoostViewModel::OnAnySeaCrateBuildingBoost(MetaEntity*, float, float) { UpdateBoost(); }

void SeaCrateBuildingBoostViewModel::OnAnySeaCrateBuildingBoostRemoved(MetaEntity*) { UpdateBoost(); }
