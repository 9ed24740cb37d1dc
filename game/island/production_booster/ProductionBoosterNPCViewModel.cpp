/*
 * Feeds the booster popup with formatted time, price and limits, and turns purchases into extra
 * boost time. Initialize registers a listener and fills the fixed texts; after that, changes to
 * the booster component reach UpdateTime, which recomputes the values and raises their property
 * names. AddTime sends an advert straight to Add and a paid request through an affordability check
 * and a confirmation to PayAndAdd, which ends in Add too. Destroy must follow Initialize to take
 * the listener away.
 */
#include "game/island/production_booster/ProductionBoosterNPCViewModel.h"

#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "game/island/boosters/BoosterOverlay.h"
#include "game/island/production/ProductionExtensions.h"
#include "game/shop/shop/ShopConfirmationPopupProperties.h"
#include "game/shop/shop/ShopExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/registry/UIViews.h"
#include "ui/utils/UIHelper.h"

namespace {

constexpr const char* kShopSource = "build_skip";

// Fetched anew by each method that needs it, and null while no booster config is loaded, so
// callers check it before use.
const ProductionBoosterNPCConfigComponent* Config() {
  const ConfigContext& config = Contexts::sharedInstance().config();
  return config.hasProductionBoosterNPCConfig() ? &config.productionBoosterNPCConfig() : nullptr;
}

}  // namespace

const engine::FieldTable<ProductionBoosterNPCViewModel>& ProductionBoosterNPCViewModel::Fields() {
  using T = ProductionBoosterNPCViewModel;
  // These names are what bindings look up; OnPropertyChanged calls below pass the same strings, so
  // a rename has to be made in both places.
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Property("IsActive", &T::IsActive)
                                                 .Property("TimerNormalized", &T::TimerNormalized)
                                                 .Property<const std::string&>("RemainingTime", &T::RemainingTime)
                                                 .Property<const std::string&>("PurchaseCost", &T::PurchaseCost)
                                                 .Property("CanPurchaseMore", &T::CanPurchaseMore)
                                                 .Property<const std::string&>("Time1", &T::Time1)
                                                 .Property<const std::string&>("Time2", &T::Time2)
                                                 .Property<const std::string&>("Time3", &T::Time3)
                                                 .Property<const std::string&>("Time4", &T::Time4)
                                                 .Method("AddPaidTime", &T::AddPaidTime)
                                                 .Method("AddRewardedTime", &T::AddRewardedTime);
  return table;
}

void ProductionBoosterNPCViewModel::Initialize(const BindingValue&) {
  // The listener sits on an entity of its own, so it can be registered before a booster exists.
  // The check keeps a repeated Initialize from making a second one.
  if (!listener_.Get()) {
    GameEntity* listener = Contexts::sharedInstance().game().CreateEntity();
    listener->AddAnyProductionBoosterNPCListener(static_cast<IAnyProductionBoosterNPCListener*>(this));
    listener_ = entities::EntityHandle<GameEntity>(listener);
  }
  // Labels for one to four hours: i = 0 formats 3600 seconds and i = 3 formats 14400.
  for (int i = 0; i < 4; ++i) times_[i] = BoosterOverlay::FormatTimeChars(3600.0 * (i + 1), false, 1);
  if (const ProductionBoosterNPCConfigComponent* config = Config())
    purchaseCost_ = UIHelper::FormatCurrency(config->costCurrency, config->cost);
  for (const char* name : {"Time1", "Time2", "Time3", "Time4", "PurchaseCost"}) OnPropertyChanged(name);
  UpdateTime();
}

void ProductionBoosterNPCViewModel::Destroy() {
  // Destroying the entity takes the listener component with it, so no separate removal is needed.
  if (GameEntity* listener = listener_.Get()) listener->Destroy();
  listener_.Reset();
}

void ProductionBoosterNPCViewModel::UpdateTime() {
  const GameContext& game = Contexts::sharedInstance().game();
  // Without a booster just IsActive is raised; the other values keep their last state.
  if (!game.hasProductionBoosterNPC()) {
    isActive_ = false;
    OnPropertyChanged("IsActive");
    return;
  }
  const double remaining = game.productionBoosterNPC().remainingTime;
  isActive_ = remaining > 0;
  remainingTime_ = BoosterOverlay::FormatTimeChars(remaining, false, 2);
  if (const ProductionBoosterNPCConfigComponent* config = Config()) {
    // The check avoids dividing by a zero maximum. With 1800 seconds left of 7200 the value is
    // 0.25.
    timerNormalized_ = config->maxDuration > 0 ? static_cast<float>(remaining / config->maxDuration) : 0;
    // The comparison is strict: with blocks of 3600 and a maximum of 14400, 10799 seconds left
    // still allow a purchase, while 10800 do not.
    canPurchaseMore_ = remaining + config->addDuration < config->maxDuration;
  }
  for (const char* name : {"IsActive", "TimerNormalized", "RemainingTime", "CanPurchaseMore"}) OnPropertyChanged(name);
}

void ProductionBoosterNPCViewModel::AddTime(bool isAd) {
  const ProductionBoosterNPCConfigComponent* config = Config();
  // Time is sold only to a standing NPC; none is ever made here.
  if (config == nullptr || !Contexts::sharedInstance().game().hasProductionBoosterNPC()) return;
  // An advert's block skips both the price check and the confirmation.
  if (isAd) {
    Add();
    return;
  }
  MetaContext& meta = Contexts::sharedInstance().meta();
  // Checked before the confirmation opens, so a player who is short of currency is led to the shop
  // instead.
  if (!CurrencyExtensions::CanAfford(meta, config->costCurrency, config->cost)) {
    FlyingObjectHelper::NotEnoughCurrencyFlyingText(config->costCurrency, {});
    ShopExtensions::OpenShopPopupByCurrency(kShopSource, config->costCurrency);
    return;
  }
  // The answer may come after this view model is gone; the callback then gets null from the Ref
  // and does nothing. It captures self alone, because the first lambda's by-reference captures are
  // valid only until AddTime returns.
  engine::Ref<ProductionBoosterNPCViewModel> self(this);
  ShopExtensions::ConfirmPurchase(
      [&](ShopConfirmationPopupProperties& confirmation) {
        confirmation.name = ProductionExtensions::Translated("UI/shop_confirmation/title/production_booster");
        confirmation.description = ProductionExtensions::Translated("UI/shop_confirmation/desc/production_boost");
        confirmation.costCurrency = config->costCurrency;
        confirmation.costAmount = config->cost;
      },
      [self] {
        if (ProductionBoosterNPCViewModel* model = self.get()) model->PayAndAdd();
      });
}

void ProductionBoosterNPCViewModel::PayAndAdd() {
  const ProductionBoosterNPCConfigComponent* config = Config();
  // The config and the booster are looked up again, as either may have gone while the confirmation
  // was open; nothing has been spent yet at this point.
  if (config == nullptr || !Contexts::sharedInstance().game().hasProductionBoosterNPC()) return;
  MetaContext& meta = Contexts::sharedInstance().meta();
  // The confirmation may come long after the tap: the price is checked
  // again, and the time comes only once it is spent.
  if (!CurrencyExtensions::CanAfford(meta, config->costCurrency, config->cost)) {
    FlyingObjectHelper::NotEnoughCurrencyFlyingText(config->costCurrency, {});
    ShopExtensions::OpenShopPopupByCurrency(kShopSource, config->costCurrency);
    return;
  }
  // Past CanAfford the spend only keeps the amount while the currency is
  // infinite, which still pays.
  CurrencyExtensions::SpendCurrency(meta, config->costCurrency, config->cost,
                                    CurrencyEventData{"production_speed_boost", ""});
  Add();
}

void ProductionBoosterNPCViewModel::Add() {
  const ProductionBoosterNPCConfigComponent* config = Config();
  GameContext& game = Contexts::sharedInstance().game();
  if (config == nullptr || !game.hasProductionBoosterNPC()) return;
  // A block extends what is left instead of restarting it: 600 seconds plus a block of 3600 gives
  // 4200. UpdateTime then refreshes the shown values directly, without relying on the listener.
  game.ReplaceProductionBoosterNPC(game.productionBoosterNPC().remainingTime + config->addDuration);
  UpdateTime();
}
