/*
 * Lets features lock, shake and move the camera by writing components on its entity. Nothing moves
 * here: the move and shake systems pick up the components on their next run and remove them when
 * done.
 */
#include "core/camera/CameraExtensions.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/move/MoveExtensions.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/core/camera/camera.ecs.h"
#include "generated/core/common/common.ecs.h"

namespace CameraExtensions {

namespace {

// Guards both moves, which read the current position and size as their starting values.
GameEntity& SizedCamera(GameEntity& camera) {
  if (!camera.hasOrtographicSize() || !camera.hasPosition())
    throw std::logic_error("The camera cannot move before it has a position and an orthographic size.");
  return camera;
}

}  // namespace

void LockCamera(GameContext& context) {
  GameEntity* camera = context.cameraEntity();
  if (camera == nullptr) return;
  camera->ReplaceLockCamera(camera->hasLockCamera() ? camera->lockCamera().counter + 1 : 1);
}

void UnlockCamera(GameContext& context) {
  GameEntity* camera = context.cameraEntity();
  if (camera == nullptr || !camera->hasLockCamera()) return;
  // A counter of 2 drops to 1 and stays locked; the next unlock reaches 0 and removes the
  // component, which is what other code tests for.
  const int32_t counter = camera->lockCamera().counter - 1;
  if (counter < 1)
    camera->RemoveLockCamera();
  else
    camera->ReplaceLockCamera(counter);
}

void ShakeCamera(GameContext& context, float duration) {
  GameEntity* camera = context.cameraEntity();
  if (camera == nullptr) return;
  if (!camera->hasCameraShake())
    camera->AddCameraShake({0, 0}, duration);
  else if (duration > camera->cameraShake().duration)
    camera->ReplaceCameraShake(camera->cameraShake().position, duration);
}

void MoveCameraWithDuration(GameContext& context, engine::Vec3 position, float zoom, float duration,
                            Easing_EaseType easeType) {
  GameEntity* camera = context.cameraEntity();
  if (camera == nullptr) return;
  SizedCamera(*camera);
  // Replaces a running move, restarting from wherever the camera is now with no time elapsed. The
  // target's z is used as given.
  camera->ReplaceMoveCamera(camera->position().value, position, camera->ortographicSize().value, zoom, duration, 0,
                            easeType);
}

void MoveCamera(GameContext& context, engine::Vec3 position, float zoom, float speed, float maxDuration,
                Easing_EaseType easeType) {
  GameEntity* camera = context.cameraEntity();
  if (camera == nullptr) return;
  // Needed before the reads below, which come ahead of the check in MoveCameraWithDuration.
  SizedCamera(*camera);
  const engine::Vec3 from = camera->position().value;
  const engine::Vec3 target{position.x, position.y, from.z};
  const float moveTime = MoveExtensions::DurationForSpeed((target - from).Length(), speed, maxDuration);
  const float zoomTime =
      MoveExtensions::DurationForSpeed(std::fabs(zoom - camera->ortographicSize().value), speed, maxDuration);
  // Position and zoom share one duration so that they finish together: a move of 2 seconds with a
  // zoom of 0.5 runs both for 2.
  MoveCameraWithDuration(context, target, zoom, std::max(moveTime, zoomTime), easeType);
}

}  // namespace CameraExtensions
