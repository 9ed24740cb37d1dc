/*
 * Turns touch input into camera movement and zoom. A touch that passes the checks records its
 * world point as an anchor, each update shifts the camera to bring that point back under the
 * finger, and the release hands the last shift to a decaying glide that runs from OnExecute. A
 * pinch takes a separate path and changes only the size.
 */
#include "core/camera/CameraDraggingSystem.h"

#include <algorithm>
#include <cmath>

#include "core/input/InputExtensions.h"
#include "ecs/Contexts.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/InputEntity.h"
#include "generated/core/camera/camera.ecs.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/input/input.ecs.h"
#include "generated/game/combat/dungeon_event/dungeon_event.ecs.h"
#include "platform/engine/Engine.h"

namespace {

// Divides the glide's speed once per executed step, not per second: 1, 0.91, 0.83 and so on.
constexpr float kInertiaDrag = 1.1f;
// Starting from 1, the speed falls below this on the 73rd step, by when the glide has covered
// about ten times the last drag step.
constexpr float kInertiaStop = 0.001f;
constexpr float kGlideMinPixels = 0.05f;

bool IsDraggable(const GameEntity& e) { return e.isDraggable(); }

}  // namespace

CameraDraggingSystem::CameraDraggingSystem(Contexts& contexts)
    : AbstractInputSystem(contexts), game_(contexts.game()) {}

GameEntity* CameraDraggingSystem::FreeCamera() const {
  GameEntity* camera = game_.cameraEntity();
  // A scripted move writes the position itself, so a touch must not start a drag while one is
  // running.
  if (camera == nullptr || camera->hasLockCamera() || !camera->hasCameraBounds() || camera->hasMoveCamera())
    return nullptr;
  return camera;
}

void CameraDraggingSystem::OnDown(InputEntity& input) {
  GameEntity* camera = FreeCamera();
  if (camera == nullptr) return;
  const engine::Vec2 screen = input.inputData().screenPosition;
  const engine::Vec2 world = InputExtensions::GetWorldPosition(*camera, {screen.x, screen.y, 0}).xy();
  // Blocked or not, a draggable under the finger keeps the camera still.
  if (InputExtensions::GetObject<GameEntity>(world, IsDraggable, 0.01f) != nullptr ||
      InputExtensions::IsPointOverUI(screen))
    return;
  lastFingerWorldPosition_ = world;
  lastFingerScreenPosition_ = screen;
  // Clearing the shift and the glide stops any earlier motion at once, and a tap released without
  // an update then has nothing to glide with.
  worldDelta_ = {0, 0};
  inertiaSpeed_ = 0;
  inertialMovement_ = false;
  isDragging_ = true;
}

void CameraDraggingSystem::OnUpdate(InputEntity& input) {
  GameEntity* camera = game_.cameraEntity();
  if (!isDragging_ || camera == nullptr || !camera->hasPosition()) return;
  const engine::Vec2 screen = input.inputData().screenPosition;
  const engine::Vec2 world = InputExtensions::GetWorldPosition(*camera, {screen.x, screen.y, 0}).xy();
  inertialMovement_ = false;
  // The anchor is not advanced, because moving the camera brings it back under the finger. Grabbed
  // at x 5 with the finger now over x 7, the camera moves by -2.
  worldDelta_ = world - lastFingerWorldPosition_;
  const engine::Vec3 p = camera->position().value;
  camera->ReplacePosition({p.x - worldDelta_.x, p.y - worldDelta_.y, p.z});
  // Measured from where the finger went down, since the stored screen position is set only in
  // OnDown.
  screenDelta_ = screen - lastFingerScreenPosition_;
}

void CameraDraggingSystem::OnUp(InputEntity&) {
  if (!isDragging_) return;
  isDragging_ = false;
  inertialMovement_ = true;
  inertiaSpeed_ = 1;
}

void CameraDraggingSystem::OnPinch(InputEntity& input) {
  GameEntity* camera = FreeCamera();
  if (camera == nullptr || !camera->hasOrtographicSize()) return;
  const MinMax& zoom = camera->cameraBounds().zoomBounds;
  // Unscaled time keeps the pinch working when the game's time is slowed or paused.
  const float size = camera->ortographicSize().value + input.inputPinch().delta * engine::GetTime().unscaledDeltaTime;
  camera->ReplaceOrtographicSize(std::max(zoom.min, std::min(size, zoom.max)));
}

void CameraDraggingSystem::OnExecute() {
  if (!inertialMovement_) return;
  // The glide is skipped only when both axes are within the threshold; travel on one axis is
  // enough.
  if (std::fabs(screenDelta_.x) <= kGlideMinPixels && std::fabs(screenDelta_.y) <= kGlideMinPixels) return;
  GameEntity* camera = game_.cameraEntity();
  if (camera == nullptr || !camera->hasPosition()) return;
  inertiaSpeed_ /= kInertiaDrag;
  const engine::Vec3 p = camera->position().value;
  camera->ReplacePosition({p.x - worldDelta_.x * inertiaSpeed_, p.y - worldDelta_.y * inertiaSpeed_, p.z});
  if (inertiaSpeed_ < kInertiaStop) inertialMovement_ = false;
}
