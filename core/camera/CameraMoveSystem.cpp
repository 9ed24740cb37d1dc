/*
 * Advances the camera's running move by one frame, writes the resulting position and size, and
 * drops the move component on arrival.
 */
#include "core/camera/CameraMoveSystem.h"

#include "ecs/Contexts.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/core/camera/camera.ecs.h"
#include "platform/engine/Engine.h"
#include "ui/transitions/Easing.h"

CameraMoveSystem::CameraMoveSystem(Contexts& contexts) : game_(contexts.game()) {
  SetIdleWhenGroupEmpty(contexts.game().GetGroup(GameMatcher::AllOf(GameMatcher::Camera(), GameMatcher::MoveCamera())));
}

void CameraMoveSystem::Execute() {
  GameEntity* camera = game_.cameraEntity();
  if (camera == nullptr || !camera->hasMoveCamera()) return;
  MoveCameraComponent& move = camera->moveCamera();
  // The fraction is taken before the time advances. With a duration of 1 and frames of 0.25, the
  // calls use 0, 0.25 and 0.5, and the fourth reaches the target.
  const float t = move.duration > 0 ? move.currentDuration / move.duration : 1.0f;
  const float e = Easing::Ease(move.easeType, 0, 1, t);
  move.currentDuration += engine::GetTime().deltaTime;
  engine::Vec3 position;
  float size = 0;
  if (move.duration <= 0 || move.currentDuration / move.duration >= 1) {
    position = move.targetPosition;
    size = move.targetZoom;
    // The target is copied out first, because `move` must not be used once its component is
    // removed.
    camera->RemoveMoveCamera();
  } else {
    position = move.startPosition + (move.targetPosition - move.startPosition) * e;
    size = move.startZoom + e * (move.targetZoom - move.startZoom);
  }
  // Replace, unlike a write in place, notifies the bounds and size systems.
  camera->ReplacePosition(position);
  camera->ReplaceOrtographicSize(size);
}
