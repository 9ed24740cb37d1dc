/*
 * Converts between screen and world positions through the camera entity's engine camera, tests
 * points against the UI, and runs circle queries into one shared collider buffer.
 */
#include "core/input/InputExtensions.h"

#include "core/camera/ICameraController.h"
#include "ecs/Contexts.h"
#include "generated/ConfigContext.h"
#include "generated/GameEntity.h"
#include "generated/core/camera/camera.ecs.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/input/input.ecs.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/ui/TouchInput.h"
#include "platform/ui/UiSystem.h"

namespace InputExtensions {

namespace {

// A missing controller and a controller without a camera end in the same exception, so callers get
// a reference they need not test.
const engine::Camera& CameraOf(const GameEntity& camera) {
  ICameraController* controller = camera.camera().cameraController.get();
  engine::Camera* engineCamera = controller != nullptr ? controller->Camera() : nullptr;
  if (engineCamera == nullptr) throw std::logic_error("The camera entity has no engine camera.");
  return *engineCamera;
}

}  // namespace

// There is one array for the whole program, so a query overwrites the results of the one before.
// Read them before querying again.
std::span<physics::Collider2D*> ColliderBuffer() {
  static std::array<physics::Collider2D*, kColliderBufferSize> buffer{};
  return buffer;
}

engine::Vec3 GetWorldPosition(const GameEntity& camera, engine::Vec3 screenPosition) {
  // The z passed in is ignored. A camera at z = -10 gives depth 10, its distance to the plane z =
  // 0.
  const float depth = -camera.position().value.z;
  return CameraOf(camera).ScreenToWorldPoint({screenPosition.x, screenPosition.y, depth});
}

engine::Vec3 GetWorldPositionWithOffset(const GameEntity& camera, engine::Vec3 screenPosition) {
  const engine::Application& app = engine::Current().application();
  ConfigContext& config = Contexts::sharedInstance().config();
  const float offset = config.hasInputConfig() ? static_cast<float>(config.inputConfig().touchOffset) : 0;
  // The offset grows with the height-to-width ratio. A screen 2400 high and 1080 wide gives about
  // 1.25, so an offset of 40 moves the point up by 50. Without an input config the offset is 0.
  const float shape = static_cast<float>(app.screenHeight) / static_cast<float>(app.screenWidth) / 1.7777778f;
  return GetWorldPosition(camera, {screenPosition.x, screenPosition.y + shape * offset, screenPosition.z});
}

engine::Vec2 GetScreenPosition(const GameEntity& camera, engine::Vec3 worldPosition) {
  return CameraOf(camera).WorldToScreenPoint(worldPosition).xy();
}

bool IsPointOverUI(engine::Vec2 screenPosition) {
  return ui::UiSystem::Of(engine::Current()).touch().PointOverGui(screenPosition);
}

namespace detail {

// The count tells how many entries at the front of the buffer belong to this query; what follows
// may be left from earlier ones.
int32_t Query(engine::Vec2 worldPosition, float radius) {
  return physics::Physics2D::OverlapCircleNonAlloc(worldPosition, radius, ColliderBuffer());
}

void WarnFull() {
  engine::Log::Warning("The circle query exceeded the buffer size of " + std::to_string(kColliderBufferSize) +
                       " colliders; the rest were left out.");
}

}  // namespace detail

}  // namespace InputExtensions
