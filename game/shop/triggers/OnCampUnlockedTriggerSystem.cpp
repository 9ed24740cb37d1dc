/*
 * Supplies the camp condition to TriggerSystem: which triggers to watch, when one is met and how
 * to strip its condition. The collector also watches new triggers, so one made after its camp was
 * reached is tested without waiting for more progress.
 */
#include "game/shop/triggers/OnCampUnlockedTriggerSystem.h"

#include "ecs/Contexts.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/game/map/map_progression/map_progression.ecs.h"
#include "generated/game/shop/triggers/triggers.ecs.h"

OnCampUnlockedTriggerSystem::OnCampUnlockedTriggerSystem(Contexts& contexts)
    : TriggerSystem(
          contexts.meta(), MetaMatcher::CampUnlockedTrigger(),
          contexts.meta().CreateCollector({{MetaMatcher::MapProgression()}, {MetaMatcher::CampUnlockedTrigger()}})) {}

bool OnCampUnlockedTriggerSystem::IsConditionMet(const MetaEntity& trigger) const {
  // Reached or passed both count: campLevel 3 is met at currentIndex 5. Without map progression
  // nothing is met.
  return meta_.hasMapProgression() && trigger.campUnlockedTrigger().campLevel <= meta_.mapProgression().currentIndex;
}

void OnCampUnlockedTriggerSystem::RemoveCondition(MetaEntity& trigger) const { trigger.RemoveCampUnlockedTrigger(); }
