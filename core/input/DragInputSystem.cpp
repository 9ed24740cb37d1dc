/*
 * Turns one touch into a pickup, drag updates and a put-down on the object first hit. OnDown
 * starts tracking, OnUpdate starts the drag past the threshold, and OnUp ends both.
 */
#include "core/input/DragInputSystem.h"

#include "core/input/InputPick.h"
#include "ecs/Contexts.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/InputEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/input/input.ecs.h"

DragInputSystem::DragInputSystem(Contexts& contexts, Threshold dragThresholdSqr)
    : AbstractInputSystem(contexts), game_(contexts.game()), dragThresholdSqr_(dragThresholdSqr) {
  IdleWithoutEvents();
}

void DragInputSystem::OnDown(InputEntity& input) {
  const engine::Vec2 screen = input.inputData().screenPosition;
  GameEntity* hit = InputPick::PickAt(game_, screen, true);
  if (hit == nullptr) return;
  startScreenPosition_ = screen;
  trackDragging_ = true;
  // The id is kept instead of the pointer, since the entity may be destroyed between events.
  currentUid_ = hit->uniqueId().id;
}

void DragInputSystem::OnUpdate(InputEntity& input) {
  if (!trackDragging_) return;
  const engine::Vec2 screen = input.inputData().screenPosition;
  GameEntity* entity = ContextsExtensions::GetEntityWithUniqueId(game_, currentUid_);
  // Both sides are squared, which saves the root: a threshold of 100 needs a move of more than 10.
  if (!dragging_ && InputPick::DistanceSqr(screen, startScreenPosition_) > dragThresholdSqr_()) {
    if (entity == nullptr) {
      trackDragging_ = false;
      currentUid_.clear();
      return;
    }
    entity->isPickup(true);
    dragging_ = true;
  }
  // The event that starts the drag also sets its first position.
  if (dragging_ && entity != nullptr) entity->ReplaceDragging(screen, InputPick::WorldAt(game_, screen));
}

void DragInputSystem::OnUp(InputEntity& input) {
  // A touch that stayed within the threshold puts nothing down.
  if (dragging_) {
    if (GameEntity* entity = ContextsExtensions::GetEntityWithUniqueId(game_, currentUid_)) {
      const engine::Vec2 screen = input.inputData().screenPosition;
      entity->ReplacePutDown(screen, InputPick::WorldAt(game_, screen));
      if (entity->hasDragging()) entity->RemoveDragging();
    }
    dragging_ = false;
  }
  currentUid_.clear();
  trackDragging_ = false;
}
