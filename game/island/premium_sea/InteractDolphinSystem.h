#pragma once

#include <span>

#include "generated/GameEntity.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;

// The hero stopping at a dolphin that holds diamonds opens the dolphin popup.
class InteractDolphinSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  explicit InteractDolphinSystem(Contexts& contexts);

  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;
};
