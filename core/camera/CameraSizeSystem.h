#pragma once

#include <span>

#include "generated/GameEntity.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;

// Hands a changed orthographic size to the engine camera.
class CameraSizeSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  explicit CameraSizeSystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;
};
