/*
 * Checks waiting triggers in one pass, run at start and after any collected change. The group
 * leaves out flagged triggers, so none is flagged twice while its flag stands.
 */
#include "game/world/triggers/TriggerSystem.h"

#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/game/world/triggers/triggers.ecs.h"
#include "platform/entities/Group.h"

TriggerSystem::TriggerSystem(MetaContext& meta, const entities::Matcher& waiting,
                             std::unique_ptr<entities::Collector> collector)
    : meta_(meta),
      group_(meta.GetGroup(MetaMatcher::AllOf(waiting).NoneOf(MetaMatcher::Triggered()))),
      collector_(std::move(collector)) {
  // Uses the member, since the parameter is null after the move.
  SetIdleWhenEmpty(collector_.get());
}

TriggerSystem::~TriggerSystem() = default;

void TriggerSystem::Execute() {
  if (collector_->count() == 0) return;
  // Cleared before the pass, so that changes made during it stay collected for the next Execute.
  collector_->ClearCollectedEntities();
  UpdateTriggers();
}

void TriggerSystem::UpdateTriggers() {
  // Iterates over the buffer because flagging a trigger takes it out of the group.
  for (MetaEntity* trigger : group_.GetEntities(buffer_)) {
    if (!IsConditionMet(*trigger)) continue;
    trigger->isTriggered(true);
    if (!trigger->isEventTrigger()) RemoveCondition(*trigger);
  }
}
