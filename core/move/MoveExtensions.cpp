/*
 * Starts moves by writing the move component that MoveSystem then plays; nothing here changes a
 * position. Both speed variants turn distance into a duration first, one for a fixed point and one
 * for a followed entity.
 */
#include "core/move/MoveExtensions.h"

#include <algorithm>

#include "generated/GameEntity.h"
#include "generated/core/common/common.ecs.h"

namespace MoveExtensions {

float DurationForSpeed(float distance, float speed, float maxDuration) {
  const float duration = distance / (speed == 0 ? 1.0f : speed);
  // A negative maximum means no cap: distance 10 at speed 4 gives 2.5 seconds, which a maximum of
  // 2 cuts to 2 and one of -1 leaves alone.
  return maxDuration >= 0 ? std::min(duration, maxDuration) : duration;
}

void AddMove(GameEntity& entity, engine::Vec3 target, float duration, Easing_EaseType easeType, bool bezier) {
  if (!entity.hasPosition()) return;
  entity.ReplaceMove(entity.position().value, target, {}, duration, 0, easeType, bezier);
}

void AddMoveWithSpeed(GameEntity& entity, engine::Vec3 target, float speed, float maxDuration, Easing_EaseType easeType,
                      bool bezier) {
  if (!entity.hasPosition()) return;
  const float distance = (target - entity.position().value).Length();
  AddMove(entity, target, DurationForSpeed(distance, speed, maxDuration), easeType, bezier);
}

void AddMoveWithSpeed(GameEntity& entity, GameEntity& target, engine::Vec3 offset, float speed, float maxDuration,
                      Easing_EaseType easeType, bool bezier) {
  if (!entity.hasPosition() || !target.hasPosition()) return;
  const engine::Vec3 start = entity.position().value;
  const float distance = (target.position().value - start).Length();
  // The offset goes in the target position's place; MoveSystem adds the followed entity's current
  // position to it each frame.
  entity.ReplaceMove(start, offset, entities::EntityHandle<GameEntity>(&target),
                     DurationForSpeed(distance, speed, maxDuration), 0, easeType, bezier);
}

}  // namespace MoveExtensions
