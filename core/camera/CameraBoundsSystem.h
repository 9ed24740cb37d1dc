#pragma once

#include <span>

#include "generated/GameEntity.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;

// Holds the camera in its box (at z -10) and its size in the zoom range,
// whenever its position, bounds or size change; written in place, so the
// clamp itself raises no change.
class CameraBoundsSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  explicit CameraBoundsSystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;
};
