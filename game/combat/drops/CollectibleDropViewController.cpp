/*
 * Picks the sprite and sorting order of a drop's view from the id of its currency or item.
 * Everything else comes from CollectibleProductViewController.
 */
#include "game/combat/drops/CollectibleDropViewController.h"

#include "core/config/ConfigManager.h"
#include "game/combat/drops/CollectibleDropExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/game/island/plants/plants.ecs.h"

namespace {

constexpr int32_t kDefaultSortingOrder = 10;

}  // namespace

// Built once, on the first call; it holds just the inherited fields, as this class adds none.
const engine::FieldTable<CollectibleDropViewController>& CollectibleDropViewController::Fields() {
  static const engine::FieldTable<CollectibleDropViewController> table =
      engine::FieldTable<CollectibleDropViewController>().Inherit(CollectibleProductViewController::Fields());
  return table;
}

engine::SpritePtr CollectibleDropViewController::SpriteOf(const GameEntity& entity) const {
  return ProductSprite(CollectibleDropExtensions::IdOf(entity));
}

// An id whose config has a plant part uses the plant's order; any other falls back to the default.
int32_t CollectibleDropViewController::SortingOrderOf(const GameEntity& entity) const {
  ConfigEntity* config = nullptr;
  if (ConfigManager::TryGetConfig(CollectibleDropExtensions::IdOf(entity), config) && config->hasPlantConfig())
    return config->plantConfig().sortingOrder;
  return kDefaultSortingOrder;
}
