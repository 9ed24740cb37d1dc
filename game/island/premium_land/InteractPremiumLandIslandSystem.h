#pragma once

#include <span>

#include "generated/GameEntity.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;

// The hero stopping at the offer island opens the premium-land offer.
class InteractPremiumLandIslandSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  explicit InteractPremiumLandIslandSystem(Contexts& contexts);

  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;
};
