/*
 * Feeds two view models from the golden-bush record, the configuration and the running world. Both
 * register listener entities in Initialize and give them up in Destroy; in between, record changes
 * and frame updates refresh cached fields, and OnPropertyChanged tells the bindings which to read
 * again. The larger model also follows seeds and the growth cycle and starts purchases. It never
 * changes the record itself: it files a request, and the result comes back through the record
 * listener.
 */
#include "game/island/golden_bush/GoldenBushViewModel.h"

#include <algorithm>

#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "game/island/boosters/BoosterOverlay.h"
#include "game/island/golden_bush/GoldenBushExtensions.h"
#include "game/shop/shop/ShopConfirmationPopupProperties.h"
#include "game/shop/shop/ShopExtensions.h"
#include "game/world/level/LevelRecord.h"
#include "generated/ConfigContext.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/Concat.h"
#include "platform/engine/Engine.h"
#include "platform/entities/Group.h"
#include "ui/registry/UIViews.h"
#include "ui/utils/NumberExtensions.h"
#include "ui/utils/TimeHelper.h"
#include "ui/utils/UIHelper.h"

namespace {

constexpr int kSlowRefreshFrames = 60;
constexpr const char* kTitleTerm = "UI/shop_confirmation/title/golden_bush";
constexpr const char* kDescriptionTerm = "UI/shop_confirmation/desc/golden_bush_boost";

// The pointer leads into the config context's own component, and is null while there is no
// configuration.
const GoldenBushConfigComponent* Config() {
  const ConfigContext& config = Contexts::sharedInstance().config();
  return config.hasGoldenBushConfig() ? &config.goldenBushConfig() : nullptr;
}

void AddRequest(bool isAd) {
  // The request sits on the entity that holds the record, so without a record nothing is filed. A
  // second request before the first is served replaces it.
  if (MetaEntity* bushes = Contexts::sharedInstance().meta().goldenBushesEntity())
    bushes->ReplaceActivateGoldenBushBoost(isAd);
}

}  // namespace

const engine::FieldTable<GoldenBushViewModel>& GoldenBushViewModel::Fields() {
  using T = GoldenBushViewModel;
  // Built on the first call and shared by all instances. The names here are the ones passed to
  // OnPropertyChanged, so a rename has to be made in both places.
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(ViewModelBase::Fields())
          .Property<const std::string&>("AdChances", &T::AdChances)
          .Property("HasAdChance", &T::HasAdChance)
          .Property("HasBoost", &T::HasBoost)
          .Property<const std::string&>("BoostRemainingTime", &T::BoostRemainingTime)
          .Property<const std::string&>("AdBushAmount", &T::AdBushAmount)
          .Property<const std::string&>("PaidBushAmount", &T::PaidBushAmount)
          .Property<const std::string&>("PaidCost", &T::PaidCost)
          .Property<const std::string&>("BoostAmount", &T::BoostAmount)
          .Property("CurrentAmount", &T::CurrentAmount)
          .Property("MaxAmount", &T::MaxAmount)
          .Property("IsFull", &T::IsFull)
          .Property("NormalizedTime", &T::NormalizedTime)
          .Property<const std::string&>("TimeToReset", &T::TimeToReset)
          .Method("PurchaseBushes", &T::PurchaseBushes)
          .Method("OpenGoldenBushPopup", &T::OpenGoldenBushPopup);
  return table;
}

std::string GoldenBushViewModel::BushAmount(int32_t duration) {
  // A duration of 300 gives "+300" and 0 gives "+0".
  return duration < 0 ? "Refill?" : engine::Concat("+", std::to_string(duration));
}

void GoldenBushViewModel::Initialize(const BindingValue&) {
  Contexts& contexts = Contexts::sharedInstance();
  // The handles guard against a second Initialize without a Destroy between, which would otherwise
  // register this model twice and run each callback twice.
  if (!metaListener_) {
    MetaEntity* listener = contexts.meta().CreateEntity();
    listener->AddAnyGoldenBushesListener(static_cast<IAnyGoldenBushesListener*>(this));
    metaListener_ = entities::EntityHandle<MetaEntity>(listener);
  }
  if (!gameListener_) {
    GameEntity* listener = contexts.game().CreateEntity();
    listener->AddAnySpawningGoldenBushesListener(static_cast<IAnySpawningGoldenBushesListener*>(this));
    listener->AddAnyGoldenSeedRemovedListener(static_cast<IAnyGoldenSeedRemovedListener*>(this));
    gameListener_ = entities::EntityHandle<GameEntity>(listener);
  }
  // Lets UpdateTime below announce the share again even when it has not changed since the last
  // initialise.
  announced_ = false;
  UpdateChances();
  // These texts depend on the configuration alone and are made only here; a later configuration
  // change shows after the next Initialize.
  if (const GoldenBushConfigComponent* c = Config()) {
    adBushAmount_ = BushAmount(c->adBoostDuration);
    paidBushAmount_ = BushAmount(c->paidBoostDuration);
    paidCost_ = UIHelper::FormatCurrency(c->paidCostCurrency, c->paidCost);
    // A multiplier of 1.5 is formatted as 150, with at most two decimals, before the percent sign
    // is added.
    boostAmount_ = NumberExtensions::FormatNumber(static_cast<double>(c->boostMultiplier) * 100, "0.##") + "%";
    for (const char* name : {"AdBushAmount", "PaidBushAmount", "PaidCost", "BoostAmount"}) OnPropertyChanged(name);
  }
  UpdateBoost();
  // Without a world the seed fields keep their values; the spawn and removal callbacks bring them
  // up to date later.
  if (contexts.game().hasWorld()) UpdateFull();
  UpdateTime();
  UpdateReset();
}

void GoldenBushViewModel::Destroy() {
  // The listener entities hold a plain pointer to this model, so they have to go before it does.
  // Get is checked because an entity may be gone already, and the resets let a later Initialize
  // register again.
  if (MetaEntity* listener = metaListener_.Get()) listener->Destroy();
  if (GameEntity* listener = gameListener_.Get()) listener->Destroy();
  metaListener_.Reset();
  gameListener_.Reset();
}

void GoldenBushViewModel::UpdateChances() {
  const MetaContext& meta = Contexts::sharedInstance().meta();
  // Until the record exists, the earlier text and flag stay in place.
  if (!meta.hasGoldenBushes()) return;
  const int32_t chances = meta.goldenBushes().adChances;
  adChances_ = std::to_string(chances);
  hasAdChance_ = chances > 0;
  OnPropertyChanged("AdChances");
  OnPropertyChanged("HasAdChance");
}

void GoldenBushViewModel::UpdateBoost() {
  double remaining = 0, total = 0;
  hasBoost_ = GoldenBushExtensions::IsGoldenBushBoosterActive(Contexts::sharedInstance().meta(), LevelRecord::UtcNow(),
                                                              remaining, total);
  // Once the boost is over the last time text is left as it was, and only HasBoost tells the view
  // that it no longer counts.
  if (hasBoost_) {
    boostRemainingTime_ = TimeHelper::FormatTime(remaining);
    OnPropertyChanged("BoostRemainingTime");
  }
  OnPropertyChanged("HasBoost");
}

void GoldenBushViewModel::UpdateFull() {
  Contexts& contexts = Contexts::sharedInstance();
  // Seeds already marked destroyed are left out, though their entities may still exist, so their
  // places count as free at once.
  currentAmount_ = static_cast<int32_t>(
      contexts.game().GetGroup(GameMatcher::AllOf(GameMatcher::GoldenSeed()).NoneOf(GameMatcher::Destroyed())).count());
  // Below the first row nothing grows: no room is shown, so it reads as full.
  const auto* row = GoldenBushExtensions::GetGoldenBushLevelData(contexts.config(), contexts.meta());
  maxAmount_ = row != nullptr ? row->maxAmount : 0;
  // A count above the maximum also reads as full, as does any count when the maximum is 0.
  isFull_ = currentAmount_ >= maxAmount_;
  for (const char* name : {"CurrentAmount", "MaxAmount", "IsFull"}) OnPropertyChanged(name);
}

void GoldenBushViewModel::UpdateTime() {
  Contexts& contexts = Contexts::sharedInstance();
  const GameContext& game = contexts.game();
  // Both the timer and the world are needed; without either the bar keeps its last share.
  if (!game.hasGoldenBushTimer() || !game.hasWorld()) return;
  // A timer of 45 in a 60-second cycle gives 0.75, and one of 90 gives 1.5, cut to 1. Without a
  // row, or with a duration of zero or less, the share is 0 and nothing is divided.
  const auto* row = GoldenBushExtensions::GetGoldenBushLevelData(contexts.config(), contexts.meta());
  // Cycles waiting for a place on a full board fill the bar, no more.
  const float normalized = row != nullptr && row->duration > 0
                               ? static_cast<float>(std::min(game.goldenBushTimer().timer / row->duration, 1.0))
                               : 0;
  // This runs every frame, so an unchanged share is kept quiet, for instance while the bar stands
  // at 1. The flag lets the first one through even when it equals the initial 0.
  if (normalized == normalizedTime_ && announced_) return;
  normalizedTime_ = normalized;
  announced_ = true;
  OnPropertyChanged("NormalizedTime");
}

void GoldenBushViewModel::UpdateReset() {
  const MetaContext& meta = Contexts::sharedInstance().meta();
  // The reset date is optional; without one the countdown text is left alone.
  if (!meta.hasGoldenBushes() || !meta.goldenBushes().resetDate) return;
  timeToReset_ =
      BoosterOverlay::FormatTimeChars(meta.goldenBushes().resetDate->SecondsSince(LevelRecord::UtcNow()), false, 2);
  OnPropertyChanged("TimeToReset");
}

void GoldenBushViewModel::Update() {
  UpdateTime();
  // The cycle bar moves every frame, but the countdown texts are remade only on frame numbers
  // divisible by 60. A boost that runs out changes no record, so this is also where its end is
  // noticed.
  if (engine::GetTime().frameCount % kSlowRefreshFrames != 0) return;
  UpdateReset();
  UpdateBoost();
}

void GoldenBushViewModel::PurchaseBushes(bool isAd) {
  if (isAd) {
    // The remaining chances are not checked here; the boost system drops an advert request when
    // none are left.
    AddRequest(true);
    return;
  }
  const GoldenBushConfigComponent* c = Config();
  if (c == nullptr) return;
  MetaContext& meta = Contexts::sharedInstance().meta();
  if (!CurrencyExtensions::CanAfford(meta, c->paidCostCurrency, c->paidCost)) {
    // No request is filed on this path, so after topping up the player has to start the purchase
    // again.
    ShopExtensions::OpenShopPopupByCurrency(kShopSource, "diamond");
    return;
  }
  const std::string currency = c->paidCostCurrency;
  // This is the price the confirmation shows; the boost system reads the configuration afresh for
  // what it charges.
  const double cost = c->paidCost;
  // The boost system checks the price again when it serves the request.
  ShopExtensions::ConfirmPurchase(
      [&](ShopConfirmationPopupProperties& confirmation) {
        confirmation.name = UIHelper::Translate(kTitleTerm);
        confirmation.description = UIHelper::Translate(kDescriptionTerm);
        confirmation.costCurrency = currency;
        confirmation.costAmount = cost;
      },
      [] { AddRequest(false); });
}

void GoldenBushViewModel::OpenPopup() { UIViews::Popup::GoldenBush.Show(); }

void GoldenBushViewModel::OnAnyGoldenBushes(MetaEntity*, const std::optional<DateTime>&, int32_t,
                                            const std::vector<std::pair<DateTime, DateTime>>&) {
  // The arguments are ignored, since both updates read the record from the context. The refill
  // countdown is not touched and follows at the next slow refresh.
  UpdateChances();
  UpdateBoost();
}

// Spawning and removal both recount the whole group instead of adding or taking one, so the amount
// cannot drift when several seeds change together.
void GoldenBushViewModel::OnAnySpawningGoldenBushes(GameEntity*) { UpdateFull(); }

void GoldenBushViewModel::OnAnyGoldenSeedRemoved(GameEntity*) { UpdateFull(); }

const engine::FieldTable<SimpleGoldenBushViewModel>& SimpleGoldenBushViewModel::Fields() {
  using T = SimpleGoldenBushViewModel;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(ViewModelBase::Fields())
          .Property("IsActive", &T::IsActive)
          .Property("RemainingTimeNormalized", &T::RemainingTimeNormalized)
          .Property<const std::string&>("RemainingTimeFormatted", &T::RemainingTimeFormatted);
  return table;
}

void SimpleGoldenBushViewModel::Initialize(const BindingValue&) {
  // As in the larger model, a repeated Initialize keeps the one listener.
  if (!listener_) {
    MetaEntity* listener = Contexts::sharedInstance().meta().CreateEntity();
    listener->AddAnyGoldenBushesListener(static_cast<IAnyGoldenBushesListener*>(this));
    listener_ = entities::EntityHandle<MetaEntity>(listener);
  }
  // A boost that already runs shows from the start, not from its next change.
  double remaining = 0, total = 0;
  // Only the flag is set here; the share and the time text are filled by the first Update that
  // finds it true.
  isActive_ = GoldenBushExtensions::IsGoldenBushBoosterActive(Contexts::sharedInstance().meta(), LevelRecord::UtcNow(),
                                                              remaining, total);
  OnPropertyChanged("IsActive");
}

void SimpleGoldenBushViewModel::Destroy() {
  if (MetaEntity* listener = listener_.Get()) listener->Destroy();
  listener_.Reset();
}

void SimpleGoldenBushViewModel::OnAnyGoldenBushes(MetaEntity*, const std::optional<DateTime>&, int32_t,
                                                  const std::vector<std::pair<DateTime, DateTime>>&) {
  double remaining = 0, total = 0;
  // Not announced here: the next frame's update announces the new window.
  isActive_ = GoldenBushExtensions::IsGoldenBushBoosterActive(Contexts::sharedInstance().meta(), LevelRecord::UtcNow(),
                                                              remaining, total);
}

void SimpleGoldenBushViewModel::Update() {
  // With no boost running, a frame costs just this test until the record changes.
  if (!isActive_) return;
  double remaining = 0, total = 0;
  if (GoldenBushExtensions::IsGoldenBushBoosterActive(Contexts::sharedInstance().meta(), LevelRecord::UtcNow(),
                                                      remaining, total)) {
    // With 90 of 360 seconds left the share is 0.25; a window without length gives 0 instead of a
    // division by zero.
    remainingNormalized_ = total > 0 ? remaining / total : 0;
    remainingFormatted_ = BoosterOverlay::FormatTimeChars(remaining, false, 4);
    OnPropertyChanged("RemainingTimeNormalized");
    OnPropertyChanged("RemainingTimeFormatted");
    return;
  }
  // The window ended since the last frame. The change is announced once, as the test at the top
  // ends later updates early.
  isActive_ = false;
  OnPropertyChanged("IsActive");
}
