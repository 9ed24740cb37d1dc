#pragma once

#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/IInitializeSystem.h"

class Contexts;
class GameContext;

// Makes the camera entity on the main camera, and last in the camera's
// frame pushes its position, shaken, to the engine camera.
class CameraSystem final : public entities::IInitializeSystem, public entities::IExecuteSystem {
 public:
  explicit CameraSystem(Contexts& contexts);
  void Initialize() override;
  void Execute() override;

 private:
  GameContext& game_;
};
