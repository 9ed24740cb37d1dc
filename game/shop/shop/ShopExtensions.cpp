/*
 * Decides what is on offer, whether it may be bought and which price option is shown, from a
 * product's configuration, the player's purchase counts and the live entity that shares the
 * product's id. The limit is checked before a product's own script, and GetActiveProducts builds
 * on that same rule for products without a live entity. The price functions walk a cost map from
 * size to options and prefer what the player can pay without diamonds. The remaining functions
 * read the clock, open the popups and carry the product timers over time spent away.
 */
#include "game/shop/shop/ShopExtensions.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <utility>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "ecs/indices/TagEntityIndex.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/services/GameServices.h"
#include "game/shop/shop/ShopConfirmationPopupProperties.h"
#include "game/shop/shop/ShopPopupProperties.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "platform/cron/CronExpression.h"
#include "platform/engine/Engine.h"
#include "platform/entities/Group.h"
#include "save/PurchasedProductsExtensions.h"
#include "services/engagement/time/ITimeService.h"
#include "ui/registry/UIViews.h"

namespace ShopExtensions {

namespace {

// Throws rather than handing back an empty component, so the rules below can read the limit and
// the scripts without a check of their own. The message shows "?" for an entity that has no id.
const ShopProductConfigComponent& ProductConfig(const ConfigEntity& product) {
  if (!product.hasShopProductConfig())
    throw std::invalid_argument("Not a shop product: " + (product.hasUniqueId() ? product.uniqueId().id : "?"));
  return product.shopProductConfig();
}

const std::string& IdOf(const ConfigEntity& product) { return product.uniqueId().id; }

}  // namespace

DateTime UtcNow() {
  if (GameServices::IsInitialized())
    if (ITimeService* time = GameServices::Time()) return time->UtcNow();
  return DateTime::FromUnixSeconds(engine::Engine::Current().wallClock().Now());
}

double DeltaTime() {
  if (GameServices::IsInitialized())
    if (ITimeService* time = GameServices::Time()) return time->DeltaTime();
  return engine::Engine::Current().time().deltaTime;
}

// The floors are compared, not the plain difference: 5.1 to 4.9 crosses a second and gives true,
// while 5.9 to 5.1 gives false. Floor also counts the step below zero, as 0.2 to -0.1 goes from 0
// to -1.
bool WholeSecondsChanged(double before, double after) { return std::abs(std::floor(after) - std::floor(before)) >= 1; }

std::optional<DateTime> NextOccurrence(const cron::CronExpression& schedule, DateTime after) {
  const std::optional<int64_t> next = schedule.GetNextOccurrence(after.ticks);
  if (!next) return std::nullopt;
  return DateTime{*next};
}

MetaEntity* GetProductEntity(const std::string& productId) {
  return ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().meta(), productId);
}

bool IsSoldOut(const ConfigEntity& product) {
  const int32_t limit = ProductConfig(product).purchaseAmount;
  // A negative limit means none. A limit of 0 is a real limit and is reached with nothing bought,
  // as 0 >= 0.
  if (limit < 0) return false;
  const MetaContext& meta = Contexts::sharedInstance().meta();
  return PurchasedProductsExtensions::GetPurchasedProductCount(meta, IdOf(product)) +
             PurchasedProductsExtensions::GetExpiredCount(meta, IdOf(product)) >=
         limit;
}

bool CanPurchaseProduct(const ConfigEntity& product, int32_t& remainingAmount) {
  const ShopProductConfigComponent& config = ProductConfig(product);
  // The limit comes before the script, so a script can refuse a product that has units left but
  // cannot sell one past its limit.
  if (IsSoldOut(product)) {
    remainingAmount = 0;
    return false;
  }
  if (config.purchasableFunc) {
    FunctionData data;
    data.item = IdOf(product);
    const bool result = config.purchasableFunc->Execute(&data).As<bool>();
    // On this path the number of units left is the script's to report; it is not worked out from
    // the limit.
    data.GetReturnData<int32_t>("remaining_amount", remainingAmount);
    return result;
  }
  const MetaContext& meta = Contexts::sharedInstance().meta();
  // A limit of 5 with 2 bought and 1 expired leaves 2. Without a limit the result only sinks
  // further below zero, -1 with 3 bought giving -4, so callers must test for a negative number and
  // not for -1.
  remainingAmount = config.purchaseAmount - PurchasedProductsExtensions::GetPurchasedProductCount(meta, IdOf(product)) -
                    PurchasedProductsExtensions::GetExpiredCount(meta, IdOf(product));
  return true;
}

std::vector<ConfigEntity*> GetActiveProducts(const std::string& tag) {
  std::vector<ConfigEntity*> active;
  for (ConfigEntity* product : ContextsExtensions::GetEntitiesWithTag(Contexts::sharedInstance().config(), tag)) {
    const MetaEntity* live = GetProductEntity(IdOf(*product));
    // A live entity marked as a shop product puts the product on offer by itself; neither the
    // limit nor the purchase script is asked.
    if (live != nullptr && live->isShopProduct()) {
      active.push_back(product);
      continue;
    }
    int32_t remaining = 0;
    // Without such an entity a timed or triggered product is not on offer, however many units are
    // left. The trigger test comes last, so the purchase script of a triggered product still runs
    // here.
    if (!product->hasTimedShopProductConfig() && CanPurchaseProduct(*product, remaining) &&
        ProductConfig(*product).triggerFunctions.empty())
      active.push_back(product);
  }
  return active;
}

std::optional<RewardHelper::RewardData> GetProductRewards(const ConfigEntity& product, std::optional<int32_t> seed) {
  const ShopProductConfigComponent& config = ProductConfig(product);
  if (config.contentFunctions.empty()) return std::nullopt;
  // A preview: the content only describes its goods.
  FunctionData data;
  data.isSandbox = true;
  data.item = IdOf(product);
  data.seed = seed;
  // The functions run in order on one shared data object, so the rewards read from it afterwards
  // cover the product's whole content.
  for (const auto& function : config.contentFunctions) function->Execute(&data);
  return RewardHelper::GetRewardData(&data);
}

namespace {

// The last option of the key the player can pay in a soft currency, or -1.
int32_t AffordableOption(const std::vector<CurrencyShopProductConfig::CostData>& options) {
  MetaContext& meta = Contexts::sharedInstance().meta();
  // The test reads i before lowering it, so the unsigned index stops after position 0 without
  // wrapping, and an empty list goes straight to -1. With three options, the last in diamonds and
  // the other two affordable, the result is 1.
  for (size_t i = options.size(); i-- > 0;)
    if (options[i].currencyId != "diamond" &&
        CurrencyExtensions::CanAfford(meta, options[i].currencyId, options[i].currencyAmount))
      return static_cast<int32_t>(i);
  return -1;
}

}  // namespace

CurrencyCost GetShopCurrencyCost(const ConfigEntity& product, int32_t key) {
  if (!product.hasCurrencyShopProductConfig()) return {};
  const auto& costMap = product.currencyShopProductConfig().costMap;
  const auto found = costMap.find(key);
  if (found == costMap.end()) return {};
  const int32_t index = AffordableOption(found->second);
  // When nothing is affordable the last position is taken whatever its currency, diamonds
  // included. A key with no options keeps the key and gets index 0 - 1 = -1.
  return {key, index >= 0 ? index : static_cast<int32_t>(found->second.size()) - 1};
}

CurrencyCost GetShopCurrencyCost(const ConfigEntity& product) {
  if (!product.hasCurrencyShopProductConfig()) return {};
  const auto& costMap = product.currencyShopProductConfig().costMap;
  std::vector<int32_t> keys;
  // Negative keys take no part in the choice of size; they can be reached only by asking the other
  // overload for that key.
  for (const auto& [key, options] : costMap)
    if (key >= 0) keys.push_back(key);
  if (keys.empty()) return {};
  std::sort(keys.begin(), keys.end(), std::greater<>());
  // Sizes 1, 5 and 10 are tried as 10, 5, 1, so a player who can pay for 1 and 5 gets 5. The
  // descending order also makes keys.back() the smallest size for the fallback.
  for (const int32_t key : keys)
    if (const int32_t index = AffordableOption(costMap.at(key)); index >= 0) return {key, index};
  return {keys.back(), static_cast<int32_t>(costMap.at(keys.back()).size()) - 1};
}

void OpenShopPopupByCurrency(const std::string& source, const std::string& currencyId) {
  const ConfigEntity* currency = ConfigManager::GetConfig(currencyId);
  const std::string category =
      currency != nullptr && currency->hasCurrencyConfig() ? currency->currencyConfig().shopCategory : "";
  UIViews::Popup::Shop.Show([&](ShopPopupProperties& shop) {
    shop.source = source;
    shop.category = category;
  });
}

void AddOfflineTime(double seconds) {
  MetaContext& meta = Contexts::sharedInstance().meta();
  const DateTime now = UtcNow();
  std::vector<MetaEntity*> buffer;
  // The entities are collected first because removing the component below changes which entities
  // belong to the group.
  meta.GetGroup(MetaMatcher::TimedShopProduct()).GetEntities(buffer);
  for (auto it = buffer.rbegin(); it != buffer.rend(); ++it) {
    MetaEntity* product = *it;
    const ConfigEntity* config =
        product->hasUniqueId()
            ? ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().config(), product->uniqueId().id)
            : nullptr;
    if (config == nullptr || !config->hasTimedShopProductConfig()) {
      // A product whose configuration is gone or no longer timed has nothing to count down to, so
      // it loses its timer.
      product->RemoveTimedShopProduct();
    } else if (const auto& end = config->timedShopProductConfig().endTime) {
      // The end date is fixed, so the time left is taken afresh from the clock and `seconds` is
      // not subtracted. Neither branch stops at zero: 30 seconds left after 100 away becomes -70.
      product->timedShopProduct().remainingTime = end->SecondsSince(now);
    } else {
      product->timedShopProduct().remainingTime -= seconds;
    }
  }
  for (MetaEntity* product : meta.GetGroup(MetaMatcher::RefreshingShopProduct()).GetEntities(buffer))
    product->isRefreshShopProduct(true);
  for (MetaEntity* product : meta.GetGroup(MetaMatcher::RewardedRefreshTime()).GetEntities(buffer))
    product->rewardedRefreshTime().remainingTime -= seconds;
}

void ConfirmPurchase(const std::function<void(ShopConfirmationPopupProperties&)>& describe,
                     std::function<void()> purchase) {
  MetaContext& meta = Contexts::sharedInstance().meta();
  // A player without a stats component is asked. On the direct path `describe` does not run, so
  // `purchase` must not depend on anything it sets up.
  if (meta.hasStats() && meta.stats().data.disableConfirmationPopup) {
    purchase();
    return;
  }
  // `purchase` is assigned after `describe` has run, so a purchase set by `describe` is
  // overwritten. The lambda holds references to the arguments and moves `purchase` out, so it has
  // to run before this function returns, and once.
  UIViews::Popup::ShopConfirmation.Show([&](ShopConfirmationPopupProperties& confirmation) {
    describe(confirmation);
    confirmation.purchase = std::move(purchase);
  });
}

}  // namespace ShopExtensions
