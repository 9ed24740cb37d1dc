/*
 * Collects the side effects of harvesting and collecting: flying icons, particle effects, sounds
 * and the random numbers behind them. The play functions first check that the services or the UI
 * exist, then look up the one they need and quietly do nothing if it is absent. The random helpers
 * instead need a current engine, from whose generator they draw.
 */
#include "game/world/collectibles/CollectibleEffects.h"

#include <cmath>
#include <numbers>

#include "core/camera/ICameraController.h"
#include "core/vfx/VFXService.h"
#include "framework/services/GameServices.h"
#include "game/world/level/LevelRecord.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/core/camera/camera.ecs.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "services/effects/EffectHandlerService.h"
#include "ui/flying/FlyingObjectData.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/system/UIManager.h"

namespace {

// Asked first, as a missing service is found out by an exception: too dear
// for every harvested plant.
bool HasServices() { return GameServices::IsInitialized(); }

}  // namespace

namespace CollectibleEffects {

// Camera entity, controller and engine camera may each be absent; a null at one link carries
// through to the last line, which then gives the centre (0.5, 0.5, 0).
engine::Vec3 ToViewport(GameContext& game, engine::Vec3 world) {
  const GameEntity* camera = game.cameraEntity();
  ICameraController* controller = camera != nullptr ? camera->camera().cameraController.get() : nullptr;
  const engine::Camera* view = controller != nullptr ? controller->Camera() : nullptr;
  return view != nullptr ? view->WorldToViewportPoint(world) : engine::Vec3{0.5f, 0.5f, 0};
}

void Fly(const std::shared_ptr<FlyingObjectData>& data) {
  if (!UIManager::IsInitialized()) return;
  // A running UI may still lack this module, in which case the data is dropped and no icon flies.
  if (auto* module = UIManager::GetModule<FlyingObjectModule>()) module->CreateFlyingObject(data);
}

void PlayVfx(const std::string& path, engine::Vec3 position) {
  if (!HasServices()) return;
  // TryService takes the getter itself, not its result, so that a missing service comes back as
  // null here.
  if (VFXService* vfx = LevelRecord::TryService(&GameServices::VFX)) vfx->Play(path, position);
}

void PlayAudio(const std::string& group) {
  if (!HasServices()) return;
  if (EffectHandlerService* effects = LevelRecord::TryService(&GameServices::EffectHandler))
    effects->PlayAudioFromGroup(group, -1, 1, 1);
}

float RandomValue() { return engine::Engine::Current().random().Value(); }

engine::Vec2 RandomInsideUnitCircle() {
  engine::Random& random = engine::Engine::Current().random();
  const float angle = random.Range(0.0f, 2 * std::numbers::pi_v<float>);
  // The square root spreads points evenly over the disc, since area grows with the square of the
  // radius. A draw of 0.25 gives radius 0.5, and that inner disc holds just a quarter of the area;
  // without the root, points would crowd the centre.
  const float radius = std::sqrt(random.Value());
  return {std::cos(angle) * radius, std::sin(angle) * radius};
}

// Built from an angle, so the length is 1 up to rounding and the result can stand in for a
// direction that cannot be computed.
engine::Vec2 RandomDirection() {
  const float angle = engine::Engine::Current().random().Range(0.0f, 2 * std::numbers::pi_v<float>);
  return {std::cos(angle), std::sin(angle)};
}

}  // namespace CollectibleEffects
