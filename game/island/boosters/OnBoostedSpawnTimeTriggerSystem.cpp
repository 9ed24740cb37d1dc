/*
 * Marks spawn-time triggers as triggered when their index equals the current boosted spawn-time
 * index. Initialize() covers what exists at the start; afterwards Execute() scans again only when
 * a spawn time or a trigger has been added, so either may arrive first.
 */
#include "game/island/boosters/OnBoostedSpawnTimeTriggerSystem.h"

#include "ecs/Contexts.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/game/island/boosters/boosters.ecs.h"
#include "generated/game/world/triggers/triggers.ecs.h"
#include "platform/entities/Collector.h"
#include "platform/entities/Group.h"

OnBoostedSpawnTimeTriggerSystem::OnBoostedSpawnTimeTriggerSystem(Contexts& contexts)
    : meta_(contexts.meta()),
      collector_(meta_.CreateCollector({{MetaMatcher::BoostedSpawnTime(), entities::GroupEvent::Added},
                                        {MetaMatcher::OnBoostedSpawnTimeTrigger(), entities::GroupEvent::Added}})) {
  SetIdleWhenEmpty(collector_.get());
}

OnBoostedSpawnTimeTriggerSystem::~OnBoostedSpawnTimeTriggerSystem() = default;

void OnBoostedSpawnTimeTriggerSystem::Initialize() {
  // Leaving out triggered entities keeps an event trigger, which retains its component, from
  // firing again while it is still marked.
  group_ =
      &meta_.GetGroup(MetaMatcher::AllOf(MetaMatcher::OnBoostedSpawnTimeTrigger()).NoneOf(MetaMatcher::Triggered()));
  Update();
}

void OnBoostedSpawnTimeTriggerSystem::Execute() {
  if (collector_->count() == 0) return;
  collector_->ClearCollectedEntities();
  Update();
}

void OnBoostedSpawnTimeTriggerSystem::Update() {
  if (group_ == nullptr || !meta_.hasBoostedSpawnTime()) return;
  const int32_t tier = meta_.boostedSpawnTime().index;
  // The loop walks a list taken into the buffer, because marking a trigger takes it out of this
  // very group.
  for (MetaEntity* trigger : group_->GetEntities(buffer_)) {
    // Only an equal index fires: with index 2 current, a trigger for 1 or 3 stays waiting.
    if (trigger->onBoostedSpawnTimeTrigger().index != tier) continue;
    trigger->isTriggered(true);
    if (!trigger->isEventTrigger()) trigger->RemoveOnBoostedSpawnTimeTrigger();
  }
}
