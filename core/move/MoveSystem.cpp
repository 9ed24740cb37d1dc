/*
 * Plays the moves of entities that have both a move and a position. Each Execute copies the group
 * into handles, works out the target, places the entity along a line or an arc, and removes the
 * move when its time is up.
 */
#include "core/move/MoveSystem.h"

#include "ecs/Contexts.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/entities/Group.h"
#include "ui/transitions/Easing.h"

MoveSystem::MoveSystem(Contexts& contexts) : game_(contexts.game()) {
  moves_ = &game_.GetGroup(GameMatcher::AllOf(GameMatcher::Move(), GameMatcher::Position()));
  SetIdleWhenGroupEmpty(*moves_);
}

void MoveSystem::Execute() {
  buffer_.clear();
  for (entities::Entity* e : moves_->GetEntities()) buffer_.emplace_back(static_cast<GameEntity*>(e));
  const float dt = engine::GetTime().deltaTime;
  for (const auto& handle : buffer_) {
    GameEntity* entity = handle.Get();
    // Checked again because work done for an earlier entity in this pass may have destroyed this
    // one or taken its components.
    if (entity == nullptr || !entity->hasMove() || !entity->hasPosition()) continue;
    MoveComponent& move = entity->move();
    // Progress is taken before this frame's time is added. With duration 1 and frames of 0.25, the
    // entity is placed at 0, 0.25 and 0.5, and the fourth frame ends on the target.
    const float t = move.duration > 0 ? move.currentDuration / move.duration : 1.0f;
    engine::Vec3 target = move.targetPosition;
    if (move.targetEntity.creationIndex() >= 0) {
      GameEntity* followed = move.targetEntity.Get();
      if (followed == nullptr || followed->isDestroyed() || !followed->hasPosition()) {
        entity->RemoveMove();
        continue;
      }
      target = followed->position().value + move.targetPosition;
    }
    const engine::Vec3 start = move.startPosition;
    engine::Vec3 next;
    if (move.bezier) {
      // Two units above the midpoint: every arc bulges about one unit upward.
      const engine::Vec2 control{(start.x + target.x) / 2, (start.y + target.y) / 2 + 2};
      const engine::Vec2 at = Easing::Bezier(t, target.xy(), control, start.xy());
      next = {at.x, at.y, 0};
    } else {
      const float e = Easing::Ease(move.easeType, 0, 1, t);
      next = start + (target - start) * e;
    }
    move.currentDuration += dt;
    if (move.duration <= 0 || move.currentDuration / move.duration >= 1) {
      // The move component must not be read after this; target is a local copy, so the last step
      // lands exactly on it, whatever the easing gave.
      entity->RemoveMove();
      next = target;
    }
    entity->ReplacePosition(next);
  }
}
