/*
 * Places the camera at a fixed offset from the hero on each run, and leaves it alone while a lock
 * component is present or the hero has no position.
 */
#include "game/world/hero/CameraHeroFollowSystem.h"

#include "ecs/Contexts.h"
#include "game/world/level/LevelConstants.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/core/camera/camera.ecs.h"
#include "generated/core/common/common.ecs.h"

CameraHeroFollowSystem::CameraHeroFollowSystem(Contexts& contexts) : game_(contexts.game()) {}

void CameraHeroFollowSystem::Execute() {
  GameEntity* hero = game_.heroEntity();
  GameEntity* camera = game_.cameraEntity();
  if (hero == nullptr || camera == nullptr || camera->hasLockCamera() || !hero->hasPosition()) return;
  const engine::Vec3 h = hero->position().value;
  // Only z is taken from the camera; its old x and y are ignored, so no lag builds up behind the
  // hero.
  const engine::Vec3 c = camera->hasPosition() ? camera->position().value : engine::Vec3{};
  constexpr engine::Vec3 offset = LevelConstants::kCameraOffset;
  camera->ReplacePosition({h.x + offset.x, h.y + offset.y, c.z + offset.z});
}
