#pragma once

#include "platform/entities/IExecuteSystem.h"

class Contexts;
class GameContext;

// Keeps the camera locked on the hero, without smoothing, unless a feature
// holds the camera.
class CameraHeroFollowSystem final : public entities::IExecuteSystem {
 public:
  explicit CameraHeroFollowSystem(Contexts& contexts);
  void Execute() override;

 private:
  GameContext& game_;
};
