/*
 * Passes the camera entity's orthographic size on to its controller when that size is added or
 * replaced. Writes in place do not trigger it.
 */
#include "core/camera/CameraSizeSystem.h"

#include "core/camera/CameraTriggers.h"
#include "core/camera/ICameraController.h"
#include "ecs/Contexts.h"
#include "generated/GameComponentsLookup.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/core/camera/camera.ecs.h"

CameraSizeSystem::CameraSizeSystem(Contexts& contexts)
    : ReactiveSystem(CameraTriggers::OnCamera(contexts.game(), {GameComponentsLookup::OrtographicSize})) {}

bool CameraSizeSystem::Filter(GameEntity& e) { return e.hasCamera() && e.hasOrtographicSize(); }

void CameraSizeSystem::Execute(std::span<GameEntity* const> entities) {
  // A camera without a controller is skipped. The size is read now, so several changes before this
  // pass yield only the latest.
  for (GameEntity* e : entities)
    if (ICameraController* controller = e->camera().cameraController.get())
      controller->SetSize(e->ortographicSize().value);
}
