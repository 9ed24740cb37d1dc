#include "game/island/building_unlocks/BuildingUnlockExtensions.h"

#include "ecs/Contexts.h"
#include "game/core/config/ConfigManager.h"
#include "game/world/level/WorldExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/game/island/building_unlocks/building_unlocks.ecs.h"
#include "generated/game/world/level/level.ecs.h"

const BuildingUnlockConfigComponent* BuildingUnlockExtensions::GetCurrentBuildingConfig() {
  ConfigEntity* world = WorldExtensions::GetCurrentWorldConfig(Contexts::sharedInstance().config());
  if (world == nullptr || !world->hasWorldConfig() || world->worldConfig().buildingData.empty()) return nullptr;
  ConfigEntity* data = ConfigManager::GetConfig(world->worldConfig().buildingData);
  return data != nullptr && data->hasBuildingUnlockConfig() ? &data->buildingUnlockConfig() : nullptr;
}
