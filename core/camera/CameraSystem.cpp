/*
 * Creates the camera entity with its controller at start, then pushes the entity's position to the
 * engine camera on each run.
 */
#include "core/camera/CameraSystem.h"

#include "core/camera/CameraController.h"
#include "ecs/Contexts.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/core/camera/camera.ecs.h"
#include "generated/core/common/common.ecs.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"

CameraSystem::CameraSystem(Contexts& contexts) : game_(contexts.game()) {}

void CameraSystem::Initialize() {
  engine::Camera* main = engine::Camera::EnsureMain();
  auto* controller = main->gameObject()->AddComponent<CameraController>();
  controller->Init();
  GameEntity* entity = game_.CreateEntity();
  entity->AddCamera(engine::Ref<ICameraController>(controller));
  // No orthographic size is set here, and the moves in CameraExtensions throw until one is added.
  entity->AddPosition({0, 0, -10});
}

void CameraSystem::Execute() {
  GameEntity* camera = game_.cameraEntity();
  if (camera == nullptr || !camera->hasPosition()) return;
  ICameraController* controller = camera->camera().cameraController.get();
  if (controller == nullptr) return;
  // A copy, so that the shake's offset reaches only the engine camera and never builds up in the
  // stored position.
  engine::Vec3 p = camera->position().value;
  if (camera->hasCameraShake()) {
    p.x += camera->cameraShake().position.x;
    p.y += camera->cameraShake().position.y;
  }
  controller->SetPosition(p);
}
