#pragma once

#include "platform/entities/IExecuteSystem.h"

class Contexts;
class GameContext;

// Eases the camera's position and size to a move's target; the first frame
// stays at the start, the last lands exactly on the target.
class CameraMoveSystem final : public entities::IExecuteSystem {
 public:
  explicit CameraMoveSystem(Contexts& contexts);
  void Execute() override;

 private:
  GameContext& game_;
};
