#pragma once

#include "platform/entities/IExecuteSystem.h"

class Contexts;
class GameContext;

// Runs a shake down on scaled time, with a fresh small offset each frame.
class CameraShakeSystem final : public entities::IExecuteSystem {
 public:
  explicit CameraShakeSystem(Contexts& contexts);
  void Execute() override;

 private:
  GameContext& game_;
};
