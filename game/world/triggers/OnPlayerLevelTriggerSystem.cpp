/*
 * Supplies the level condition to TriggerSystem, which checks the waiting triggers whenever the
 * player level or a trigger component is collected.
 */
#include "game/world/triggers/OnPlayerLevelTriggerSystem.h"

#include "ecs/Contexts.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/world/triggers/triggers.ecs.h"

OnPlayerLevelTriggerSystem::OnPlayerLevelTriggerSystem(Contexts& contexts)
    : TriggerSystem(
          contexts.meta(), MetaMatcher::OnPlayerLevelTrigger(),
          contexts.meta().CreateCollector({{MetaMatcher::PlayerLevel()}, {MetaMatcher::OnPlayerLevelTrigger()}})) {}

bool OnPlayerLevelTriggerSystem::IsConditionMet(const MetaEntity& trigger) const {
  // Without a player level the trigger goes on waiting. The comparison includes higher levels, so
  // a trigger for level 5 made at level 8 fires too.
  return meta_.hasPlayerLevel() && meta_.playerLevel().currentLevel >= trigger.onPlayerLevelTrigger().level;
}

void OnPlayerLevelTriggerSystem::RemoveCondition(MetaEntity& trigger) const { trigger.RemoveOnPlayerLevelTrigger(); }
