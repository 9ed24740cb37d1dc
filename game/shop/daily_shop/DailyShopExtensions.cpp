/*
 * Rolls the daily shop's wares, prices them and tells whether a container product is live.
 * CreateProducts narrows the items in the meta context to distinct basic item ids, draws some of
 * them and creates one entity per ware with a rolled rarity and an amount of 1. The rarity table
 * in the daily shop config supplies both the weights for that roll and the price looked up later.
 */
#include "game/shop/daily_shop/DailyShopExtensions.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/DictionaryExtensions.h"
#include "framework/utils/OrderedMap.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/shop/daily_shop/daily_shop.ecs.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/entities/Group.h"

namespace DailyShopExtensions {

namespace {

ItemRarity RollRarity(const ConfigContext& config) {
  // Reused across rolls: the roll runs once per ware.
  static OrderedMap<ItemRarity, float> weights;
  // The static map still holds the previous roll's entries; without this a rarity since dropped
  // from the config would keep its weight.
  weights.clear();
  if (config.hasDailyShopConfig())
    for (const auto& [rarity, data] : config.dailyShopConfig().rarities) weights.insert_or_assign(rarity, data.weight);
  return DictionaryExtensions::GetWeightedRandom(weights);
}

}  // namespace

// The price depends on the rarity alone; the ware's id serves just for the error line and its
// amount does not scale the cost. A missing shop config ends in the same fallback as a missing
// rarity.
std::pair<std::string, double> GetProductCost(const MetaEntity& ware) {
  const DailyShopProductComponent& product = ware.dailyShopProduct();
  const ConfigContext& config = Contexts::sharedInstance().config();
  if (config.hasDailyShopConfig()) {
    const auto& rarities = config.dailyShopConfig().rarities;
    if (auto found = rarities.find(product.rarity); found != rarities.end())
      return {found->second.costCurrency, found->second.cost};
  }
  Dbg::LogError(product.id + " " + std::string(ToString(product.rarity)) + " doesnt have cost definition.");
  return {"diamond", 1};
}

// Finding an entity with the id is not enough: it must also be marked as a shop product.
bool IsContainerLive(MetaContext& meta, const std::string& id) {
  const MetaEntity* container = ContextsExtensions::GetEntityWithUniqueId(meta, id);
  return container != nullptr && container->isShopProduct();
}

void CreateProducts(MetaContext& meta) {
  std::vector<std::string> owned;
  for (MetaEntity* item : meta.GetGroup(MetaMatcher::Item()).GetEntities<MetaEntity>()) {
    if (!item->hasConfigId()) continue;
    const std::string& id = item->configId().id;
    ConfigEntity* config = nullptr;
    if (!ConfigManager::TryGetConfig(id, config) || !TagExtensions::HasTag(*config, kItemTag)) continue;
    // Copies of one item count once: owning A, A and B leaves A and B with equal chances.
    // First-seen order is kept, so what a given seed draws also depends on the order of the item
    // group.
    if (std::find(owned.begin(), owned.end(), id) == owned.end()) owned.push_back(id);
  }
  if (owned.empty()) return;
  const ConfigContext& config = Contexts::sharedInstance().config();
  engine::Random& random = engine::Engine::Current().random();
  // Seven owned ids give five wares and three give three. The loop therefore cannot empty the list
  // before its last draw, and Range always has something to choose from.
  const int wares = std::min(static_cast<int>(owned.size()), kMaxWares);
  for (int i = 0; i < wares; ++i) {
    const auto pick = owned.begin() + random.Range(0, static_cast<int32_t>(owned.size()));
    // Copied because the erase below destroys or overwrites the string that pick points to.
    const std::string id = *pick;
    owned.erase(pick);
    meta.CreateEntity()->AddDailyShopProduct(id, RollRarity(config), 1.0);
  }
}

}  // namespace DailyShopExtensions
