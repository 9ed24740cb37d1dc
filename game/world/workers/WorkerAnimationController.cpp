/*
 * Picks a worker's clip from the state of its entity. The sleeping listeners, added and removed as
 * a pair, call UpdateClip on both edges of sleep, and it reads the entity anew each time instead
 * of trusting the event.
 */
#include "game/world/workers/WorkerAnimationController.h"

const engine::FieldTable<WorkerAnimationController>& WorkerAnimationController::Fields() {
  using V = WorkerAnimationController;
  static const engine::FieldTable<V> table = engine::FieldTable<V>()
                                                 .Inherit(NpcAnimationController::Fields())
                                                 .Field("moveClipName", &V::moveClipName)
                                                 .Field("sleepingClipName", &V::sleepingClipName)
                                                 .Field("plantingClipName", &V::plantingClipName);
  return table;
}

void WorkerAnimationController::AddOwnListeners(GameEntity& entity) {
  // The casts choose the interface base to register; removal must pass the same one.
  entity.AddWorkerSleepingListener(static_cast<IWorkerSleepingListener*>(this));
  entity.AddWorkerSleepingRemovedListener(static_cast<IWorkerSleepingRemovedListener*>(this));
}

void WorkerAnimationController::RemoveOwnListeners(GameEntity& entity) {
  // The listener component may already be gone from the entity, so it is checked before removal.
  if (entity.hasWorkerSleepingListener())
    entity.RemoveWorkerSleepingListener(static_cast<IWorkerSleepingListener*>(this));
  if (entity.hasWorkerSleepingRemovedListener())
    entity.RemoveWorkerSleepingRemovedListener(static_cast<IWorkerSleepingRemovedListener*>(this));
}

void WorkerAnimationController::OnWorkerSleeping(GameEntity*) { UpdateClip(); }

void WorkerAnimationController::OnWorkerSleepingRemoved(GameEntity*) { UpdateClip(); }

void WorkerAnimationController::UpdateClip() {
  const GameEntity* entity = gameEntity();
  if (entity == nullptr) return;
  // The order is the priority: a moving worker walks even if it is also planting or flagged
  // asleep. When no state applies, as after waking up idle, no clip is started.
  if (entity->hasNpcMove())
    PlayClip(moveClipName);
  else if (entity->hasWorkerPlanting())
    PlayClip(plantingClipName);
  else if (entity->isWorkerSleeping())
    PlayClip(sleepingClipName);
}
