#pragma once

#include "platform/engine/Math.h"

class GameEntity;
enum class Easing_EaseType : int32_t;

// Eased moves of world entities. Each does nothing on an entity without a
// position and replaces a running move, starting from where the entity is.
namespace MoveExtensions {

void AddMove(GameEntity& entity, engine::Vec3 target, float duration, Easing_EaseType easeType, bool bezier);
// The duration is the distance over `speed` (0 counts as 1), capped at
// `maxDuration` when that is 0 or more.
void AddMoveWithSpeed(GameEntity& entity, engine::Vec3 target, float speed, float maxDuration, Easing_EaseType easeType,
                      bool bezier);
// Follows `target` (which needs a position too) at `offset` from it; the
// duration is measured between the two positions, the offset left out.
void AddMoveWithSpeed(GameEntity& entity, GameEntity& target, engine::Vec3 offset, float speed, float maxDuration,
                      Easing_EaseType easeType, bool bezier);

// Seconds to cover `distance` at `speed` under the rules above.
float DurationForSpeed(float distance, float speed, float maxDuration);

}  // namespace MoveExtensions
