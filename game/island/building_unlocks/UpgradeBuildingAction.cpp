/*
 * Applies a camp building's new level as a step of the action queue. ForRow settles the id and
 * level when the action is made, while Start looks the entity up only when the step runs.
 */
#include "game/island/building_unlocks/UpgradeBuildingAction.h"

#include "ecs/Contexts.h"
#include "framework/utils/LogOnce.h"
#include "game/island/building_unlocks/BuildingUnlockExtensions.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/game/island/building_unlocks/building_unlocks.ecs.h"

std::unique_ptr<UpgradeBuildingAction> UpgradeBuildingAction::ForRow(const MetaContext& meta,
                                                                     const BuildingUnlockConfigComponent_Data& row) {
  if (row.buildingId.empty()) return nullptr;
  // The level comes from the player's present progression, so the index has to be advanced before
  // this call.
  const auto buildings = BuildingUnlockExtensions::GetCurrentBuildings(meta);
  const auto found = buildings.find(row.buildingId);
  if (found == buildings.end()) return nullptr;
  return std::make_unique<UpgradeBuildingAction>(row.buildingId, found->second);
}

void UpgradeBuildingAction::Start() {
  GameContext& game = Contexts::sharedInstance().game();
  if (GameEntity* building = ContextsExtensions::GetEntityWithUniqueId(game, id))
    building->ReplaceCampBuilding(level);
  else
    LogOnce::Warning("The building unlock's building \"" + id + "\" names nothing on this level; nothing is upgraded");
  // Reached on both branches, so a missing building does not hold up the steps behind it.
  CompleteAction();
}
