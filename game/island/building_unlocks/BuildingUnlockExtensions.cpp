/*
 * Answers questions about the current world's building table by reading the configuration and the
 * saved progression afresh at each call. The other lookups start from GetCurrentBuildingConfig,
 * and they share its numbering: level n is the one brought by row n - 1.
 */
#include "game/island/building_unlocks/BuildingUnlockExtensions.h"

#include <algorithm>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "game/world/level/WorldExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/game/island/building_unlocks/building_unlocks.ecs.h"
#include "generated/game/world/level/level.ecs.h"

namespace BuildingUnlockExtensions {

const BuildingUnlockConfigComponent* GetCurrentBuildingConfig() {
  const WorldConfigComponent* world = WorldExtensions::GetCurrentWorld();
  if (world == nullptr || world->buildingData.empty()) return nullptr;
  ConfigEntity* data = ConfigManager::GetConfig(world->buildingData);
  // The pointer leads into the configuration entity, so the caller does not own it.
  return data != nullptr && data->hasBuildingUnlockConfig() ? &data->buildingUnlockConfig() : nullptr;
}

const BuildingUnlockConfigComponent_Data* GetCurrentBuildingData(const MetaContext& meta, int32_t index) {
  const BuildingUnlockConfigComponent* config = GetCurrentBuildingConfig();
  // An empty table must stop here, since the clamp below needs an upper bound of at least 0.
  if (config == nullptr || config->unlocks.empty()) return nullptr;
  if (index < 0) {
    if (!meta.hasBuildingUnlockProgression()) return nullptr;
    index = meta.buildingUnlockProgression().currentIndex;
  }
  // Level 0 or below has no row of its own; the first stands for it.
  const auto last = static_cast<int64_t>(config->unlocks.size()) - 1;
  // With 5 rows, level 3 reads row 2 and level 9 reads row 4.
  return &config->unlocks[static_cast<size_t>(std::clamp<int64_t>(index - 1, 0, last))];
}

std::map<std::string, int32_t> GetCurrentBuildings(const MetaContext& meta) {
  std::map<std::string, int32_t> buildings;
  const BuildingUnlockConfigComponent* config = GetCurrentBuildingConfig();
  if (config == nullptr || !meta.hasBuildingUnlockProgression()) return buildings;
  const int32_t level = meta.buildingUnlockProgression().currentIndex;
  const auto& rows = config->unlocks;
  // At level 3, rows 0 to 2 count: ids A, B, A give A 2 and B 1. Rows without a building id are
  // passed over, and a level of 0 or less gives an empty map.
  for (size_t k = 0; k < rows.size() && static_cast<int64_t>(k) < level; ++k)
    if (!rows[k].buildingId.empty()) ++buildings[rows[k].buildingId];
  return buildings;
}

}  // namespace BuildingUnlockExtensions
