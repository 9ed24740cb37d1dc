/*
 * Supplies the base TriggerSystem with what differs for this trigger: the changes that wake it,
 * the comparison of the progression's currentIndex with the trigger's level, and the component to
 * take off.
 */
#include "game/events/triggers/OnBuildingUnlockProgressionTriggerSystem.h"

#include "ecs/Contexts.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/game/events/triggers/triggers.ecs.h"
#include "generated/game/island/building_unlocks/building_unlocks.ecs.h"

// The collector also watches the trigger component, so a trigger made after its step was reached
// is still checked.
OnBuildingUnlockProgressionTriggerSystem::OnBuildingUnlockProgressionTriggerSystem(Contexts& contexts)
    : TriggerSystem(contexts.meta(), MetaMatcher::OnBuildingUnlockProgressionTrigger(),
                    contexts.meta().CreateCollector(
                        {{MetaMatcher::BuildingUnlocked()}, {MetaMatcher::OnBuildingUnlockProgressionTrigger()}})) {}

bool OnBuildingUnlockProgressionTriggerSystem::IsConditionMet(const MetaEntity& trigger) const {
  // Without a progression the condition is false and its index is not read. The bound is
  // inclusive: level 3 is met from currentIndex 3 on.
  return meta_.hasBuildingUnlockProgression() &&
         meta_.buildingUnlockProgression().currentIndex >= trigger.onBuildingUnlockProgressionTrigger().level;
}

void OnBuildingUnlockProgressionTriggerSystem::RemoveCondition(MetaEntity& trigger) const {
  trigger.RemoveOnBuildingUnlockProgressionTrigger();
}
