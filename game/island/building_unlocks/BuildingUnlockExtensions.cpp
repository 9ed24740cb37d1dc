#include "game/island/building_unlocks/BuildingUnlockExtensions.h"

#include "ecs/Contexts.h"
#include "game/core/config/ConfigManager.h"
#include "game/world/level/WorldExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/game/island/building_unlocks/building_unlocks.ecs.h"
#include "generated/game/world/level/level.ecs.h"

const BuildingUnlockConfigComponent* BuildingUnlockExtensions::GetCurrentBuildingConfig() {
  const WorldConfigComponent* world = WorldExtensions::GetCurrentWorld();
  if (world == nullptr || world->buildingData.empty()) return nullptr;
  ConfigEntity* data = ConfigManager::GetConfig(world->buildingData);
  return data != nullptr && data->hasBuildingUnlockConfig() ? &data->buildingUnlockConfig() : nullptr;
}
