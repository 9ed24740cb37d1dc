#pragma once

#include "platform/engine/Math.h"

class GameContext;
enum class Easing_EaseType : int32_t;

// Features' hold on the camera entity; each does nothing without one.
namespace CameraExtensions {

// Locks count: two locks need two unlocks; unlocking an unlocked camera
// does nothing.
void LockCamera(GameContext& context);
void UnlockCamera(GameContext& context);
// A running shake is only ever lengthened.
void ShakeCamera(GameContext& context, float duration);
// Both moves need the camera's orthographic size.
void MoveCameraWithDuration(GameContext& context, engine::Vec3 position, float zoom, float duration,
                            Easing_EaseType easeType);
// Keeps the camera's z; the duration follows from the speed (0 counts as 1):
// the longer of the move and the zoom, each capped at `maxDuration` when
// that is 0 or more.
void MoveCamera(GameContext& context, engine::Vec3 position, float zoom, float speed, float maxDuration,
                Easing_EaseType easeType);

}  // namespace CameraExtensions
