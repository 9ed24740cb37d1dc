/*
 * When the warehouse is set while a world exists, the wanted stock is summed for each material
 * goal, and the goal is flagged completed once the sum reaches its amount. The flag is only set
 * here, so a later fall in stock does not take it back. The goal's view model calls the same
 * StoredAmount, which keeps its figures in line with this test.
 */
#include "game/world/level/CollectMaterialWorldGoalSystem.h"

#include <string>
#include <vector>

#include "ecs/Contexts.h"
#include "generated/GameComponentsLookup.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/game/island/warehouse/warehouse.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/entities/Group.h"

CollectMaterialWorldGoalSystem::CollectMaterialWorldGoalSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta().CreateCollector(MetaMatcher::Warehouse())), game_(contexts.game()) {}

int32_t CollectMaterialWorldGoalSystem::StoredAmount(const MetaEntity& warehouse,
                                                     const std::vector<std::string>& materialIds) {
  if (!warehouse.hasWarehouse()) return 0;
  const auto& plants = warehouse.warehouse().plants;
  int32_t sum = 0;
  // With 3 of one wanted material and 4 of another stored, the sum is 7; an id listed twice is
  // counted twice.
  for (const std::string& id : materialIds)
    if (auto found = plants.find(id); found != plants.end()) sum += found->second;
  return sum;
}

bool CollectMaterialWorldGoalSystem::Filter(MetaEntity&) { return game_.hasWorld(); }

void CollectMaterialWorldGoalSystem::Execute(std::span<MetaEntity* const> entities) {
  const MetaEntity& warehouse = *entities.back();
  std::vector<GameEntity*> goals;
  for (GameEntity* goal : game_.GetSlotGroup(GameComponentsLookup::CollectMaterialWorldGoal).GetEntities(goals)) {
    const CollectMaterialWorldGoalComponent& wanted = goal->collectMaterialWorldGoal();
    if (StoredAmount(warehouse, wanted.materialIds) >= wanted.materialAmount) goal->isWorldGoalCompleted(true);
  }
}
