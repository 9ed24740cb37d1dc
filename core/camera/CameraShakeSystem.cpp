/*
 * Counts a camera shake down and gives it a new random offset per frame. The offset stays in the
 * shake component, where CameraSystem adds it to the position it pushes.
 */
#include "core/camera/CameraShakeSystem.h"

#include <cmath>
#include <numbers>

#include "ecs/Contexts.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/core/camera/camera.ecs.h"
#include "platform/engine/Engine.h"

namespace {

constexpr float kShakeRadius = 0.075f;

// A point inside the unit circle, from the engine's seeded generator.
engine::Vec2 InsideUnitCircle(engine::Random& random) {
  const float angle = random.Range(0.0f, 2 * std::numbers::pi_v<float>);
  // The square root spreads points evenly over the area; a plain radius would crowd them at the
  // centre. A value of 0.25 gives radius 0.5, which encloses a quarter of the circle.
  const float radius = std::sqrt(random.Value());
  return {std::cos(angle) * radius, std::sin(angle) * radius};
}

}  // namespace

CameraShakeSystem::CameraShakeSystem(Contexts& contexts) : game_(contexts.game()) {
  SetIdleWhenGroupEmpty(
      contexts.game().GetGroup(GameMatcher::AllOf(GameMatcher::Camera(), GameMatcher::CameraShake())));
}

void CameraShakeSystem::Execute() {
  GameEntity* camera = game_.cameraEntity();
  if (camera == nullptr || !camera->hasCameraShake()) return;
  CameraShakeComponent& shake = camera->cameraShake();
  shake.duration -= engine::GetTime().deltaTime;
  if (shake.duration <= 0) {
    // The offset goes with the component, so the camera returns to its unshaken position.
    camera->RemoveCameraShake();
    return;
  }
  shake.position = InsideUnitCircle(engine::Current().random()) * kShakeRadius;
}
