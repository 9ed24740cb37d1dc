/*
 * Sets the Triggered flag on entities whose awaited feature is unlocked. A collector on unlocks
 * and triggers decides whether a frame needs work, and the group holds the waiting triggers not
 * yet marked.
 */
#include "core/unlocks/OnFeatureUnlockTriggerSystem.h"

#include "core/unlocks/MetaFeatureUnlockExtensions.h"
#include "ecs/Contexts.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/unlocks/unlocks.ecs.h"
#include "platform/entities/Collector.h"
#include "platform/entities/Group.h"

OnFeatureUnlockTriggerSystem::OnFeatureUnlockTriggerSystem(Contexts& contexts)
    : meta_(contexts.meta()),
      group_(contexts.meta().GetGroup(
          MetaMatcher::AllOf(MetaMatcher::OnFeatureUnlockTrigger()).NoneOf(MetaMatcher::Triggered()))),
      collector_(contexts.meta().CreateCollector(
          {{MetaMatcher::MetaFeatureUnlock()}, {MetaMatcher::OnFeatureUnlockTrigger()}})) {
  SetIdleWhenEmpty(collector_.get());
}

OnFeatureUnlockTriggerSystem::~OnFeatureUnlockTriggerSystem() = default;

void OnFeatureUnlockTriggerSystem::Initialize() { UpdateTriggers(); }

void OnFeatureUnlockTriggerSystem::Execute() {
  if (collector_->count() == 0) return;
  // Emptied before the update, so a watched change made by UpdateTriggers counts towards a later
  // Execute instead of being wiped.
  collector_->ClearCollectedEntities();
  UpdateTriggers();
}

void OnFeatureUnlockTriggerSystem::UpdateTriggers() {
  for (MetaEntity* trigger : group_.GetEntities(buffer_)) {
    if (!MetaFeatureUnlockExtensions::IsMetaFeatureUnlocked(meta_, trigger->onFeatureUnlockTrigger().id)) continue;
    // The flag takes the trigger out of group_, so an event trigger is tested again only after
    // something clears Triggered.
    trigger->isTriggered(true);
    if (!trigger->isEventTrigger()) trigger->RemoveOnFeatureUnlockTrigger();
  }
}
