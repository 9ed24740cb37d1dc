#pragma once

#include <span>

#include "generated/GameEntity.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;

// The hero stopping next to the magician opens its offer.
class InteractMagicianSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  explicit InteractMagicianSystem(Contexts& contexts);

  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;
};
