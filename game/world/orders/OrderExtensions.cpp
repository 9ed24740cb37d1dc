/*
 * Turns an order's stored requirements into what the player has to deliver and what that pays.
 * Amounts are first shrunk by a hero stat looked up for each material's tags, and gold is then
 * summed over the shrunk amounts, so a reduction lowers the pay as well. The functions keep no
 * state: they read the hero, the warehouse and the configuration anew on each call, so callers
 * recompute when one of these changes.
 */
#include "game/world/orders/OrderExtensions.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/stats/HeroStatTypes.h"
#include "core/stats/UnitStatExtensions.h"
#include "ecs/Contexts.h"
#include "framework/utils/CheckedCast.h"
#include "game/world/level/WorldExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/stats/stats.ecs.h"
#include "generated/game/island/plants/plants.ecs.h"
#include "generated/game/island/production/production.ecs.h"
#include "generated/game/island/warehouse/warehouse.ecs.h"
#include "generated/game/world/orders/orders.ecs.h"

namespace {

// The hero's final value of `stat` for the tags of `id`'s configuration.
double HeroStat(const StatAttribute& stat, const ConfigEntity* config) {
  // Without hero stats the answer is 0: for ORDER_REQ_REDUCE that means no reduction, for
  // ORDER_PRICE_MULTIPLIER it means no gold.
  MetaEntity* hero = Contexts::sharedInstance().meta().heroStatsEntity();
  if (hero == nullptr || !hero->hasUnitStats()) return 0;
  const std::vector<std::string>* tags = config != nullptr && config->hasTag() ? &config->tag().tagList : nullptr;
  return UnitStatExtensions::GetStatFinalValue(hero->unitStats(), stat, tags);
}

const ConfigEntity* ConfigOf(const std::string& id) {
  // The combined key is not looked up as a material: its null configuration leads to a stat
  // without tags and to 1 gold per unit.
  return id == OrderExtensions::kAllMaterials ? nullptr : ConfigManager::GetConfig(id);
}

// Gold per unit: products and plants say, anything else pays 1.
float GoldPerUnit(const ConfigEntity* config) {
  if (config == nullptr) return 1;
  if (config->hasProductConfig()) return static_cast<float>(config->productConfig().goldReward);
  if (config->hasPlantConfig()) return static_cast<float>(config->plantConfig().goldRewardPerPlant);
  return 1;
}

}  // namespace

namespace OrderExtensions {

Requirements GetOrderRequirements(const OrderComponent& order) {
  Requirements effective;
  for (const auto& [id, amount] : order.requirements) effective.insert(id, GetOrderRequirement(id, amount));
  return effective;
}

int32_t GetOrderRequirement(const std::string& id, int32_t amount) {
  const double reduce = HeroStat(HeroStatTypes::ORDER_REQ_REDUCE, ConfigOf(id));
  // The fraction is dropped: 10 with a reduction of 0.25 gives 7.5, so 7 are asked. 1 with 0.5
  // gives 0, which the floor below lifts back to 1.
  const double reduced = std::trunc(amount - reduce * amount);
  return std::max<int32_t>(1, CheckedCast<int32_t>(reduced));
}

double GetOrderGoldReward(const GameEntity& order, std::optional<double>& bonus) {
  bonus.reset();
  if (!order.hasOrder()) return 0;
  const bool lastBlocker = order.hasBlockerOrder() && order.blockerOrder().lastOrder;
  return GetOrderGoldReward(GetOrderRequirements(order.order()), order.isRichTrader(), lastBlocker, bonus);
}

double GetOrderGoldReward(const Requirements& requirements, bool isRichTrader, bool isLastBlockerOrder,
                          std::optional<double>& bonus) {
  bonus.reset();
  if (WorldExtensions::GetWorldCurrency().empty()) return 0;
  // The threshold is a single-precision constant, widened as it is compared.
  const double threshold = static_cast<double>(1.0001f);
  double sum = 0;
  double best = 0;
  for (const auto& [id, amount] : requirements) {
    const ConfigEntity* config = ConfigOf(id);
    const float units = GoldPerUnit(config) * static_cast<float>(amount);
    const double multiplier = HeroStat(HeroStatTypes::ORDER_PRICE_MULTIPLIER, config);
    // The bonus is the best single multiplier less 1, not a sum: rows at 1.2 and 1.5 report 0.5.
    if (multiplier > threshold) best = std::max(best, multiplier - 1);
    // Ties go to the even neighbour, as the default rounding mode does.
    sum += std::nearbyint(multiplier * static_cast<double>(units));
  }
  // The factor comes after the per-row rounding, so the total may be fractional; it does not count
  // towards the bonus.
  if (isRichTrader || isLastBlockerOrder) {
    ConfigContext& config = Contexts::sharedInstance().config();
    if (config.hasRichTraderConfig()) sum *= config.richTraderConfig().goldFactor;
  }
  if (best > 0) bonus = best;
  return sum;
}

double GetOrderXpReward(const Requirements&, bool) { return 1; }

int64_t GetStoredPlantAmount(const MetaContext& meta) {
  if (!meta.hasWarehouse()) return 0;
  // The sum is 64 bits wide because several 32-bit stocks together may exceed one 32-bit value.
  int64_t sum = 0;
  for (const auto& [id, amount] : meta.warehouse().plants) {
    const ConfigEntity* config = ConfigManager::GetConfig(id);
    if (config != nullptr && config->hasPlantConfig()) sum += amount;
  }
  return sum;
}

}  // namespace OrderExtensions
