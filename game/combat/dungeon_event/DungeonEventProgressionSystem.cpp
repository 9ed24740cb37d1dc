/*
 * Adds the number of entities in each reactive batch to the passed-level count of each entity that
 * has dungeon event progression.
 */
#include "game/combat/dungeon_event/DungeonEventProgressionSystem.h"

#include <vector>

#include "ecs/Contexts.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/game/combat/dungeon_event/dungeon_event.ecs.h"
#include "generated/game/map/islands/islands.ecs.h"
#include "platform/entities/Group.h"

DungeonEventProgressionSystem::DungeonEventProgressionSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta().CreateCollector(MetaMatcher::ClaimedIslandLevelRewards())),
      meta_(contexts.meta()) {}

void DungeonEventProgressionSystem::Execute(std::span<MetaEntity* const> entities) {
  // The batch size is the increment: three entities in one run take passedLevels from 4 to 7.
  const auto passed = static_cast<int32_t>(entities.size());
  std::vector<MetaEntity*> events;
  for (MetaEntity* event : meta_.GetGroup(MetaMatcher::DungeonEventProgression()).GetEntities(events)) {
    const DungeonEventProgressionComponent& progression = event->dungeonEventProgression();
    // The claimed stages are handed back as they were, so counting levels leaves the claim record
    // alone.
    event->ReplaceDungeonEventProgression(progression.passedLevels + passed, progression.claimedRewards);
  }
}
