/*
 * Locks the camera, starts an eased move and polls until the camera entity has no move component
 * left, or is itself gone. End then gives the lock back.
 */
#include "core/action_queue/MoveCameraAction.h"

#include "core/camera/CameraExtensions.h"
#include "ecs/Contexts.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/core/camera/camera.ecs.h"
#include "generated/core/common/common.ecs.h"

void MoveCameraAction::Start() {
  GameContext& game = Contexts::sharedInstance().game();
  CameraExtensions::LockCamera(game);
  locked = true;
  GameEntity* camera = game.cameraEntity();
  // The target has only x and y, so the camera keeps its current z.
  const float z = camera != nullptr && camera->hasPosition() ? camera->position().value.z : 0;
  CameraExtensions::MoveCamera(game, {targetPosition.x, targetPosition.y, z}, zoom, speed, maxDuration, easeType);
}

void MoveCameraAction::Update() {
  const GameEntity* camera = Contexts::sharedInstance().game().cameraEntity();
  if (camera == nullptr || !camera->hasMoveCamera()) CompleteAction();
}

void MoveCameraAction::End() {
  // The flag pairs the unlock with the lock taken in Start; a second End does nothing.
  if (locked) CameraExtensions::UnlockCamera(Contexts::sharedInstance().game());
  locked = false;
}
