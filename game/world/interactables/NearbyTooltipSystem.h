#pragma once

#include <span>

#include "generated/GameEntity.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;

// Shows an object's tooltip while it carries the nearby mark, and takes it
// away with the mark.
class NearbyTooltipSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  explicit NearbyTooltipSystem(Contexts& contexts);

  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;
};
