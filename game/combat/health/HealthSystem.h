#pragma once

#include <span>

#include "generated/GameEntity.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;

// A unit whose health has run out dies: the hero loses its figure and its
// dungeon skills but stays, anything else is destroyed; both leave their
// death effect, and an enemy runs its kill scripts where it fell.
class HealthSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  static constexpr const char* kDefaultDeathVfx = "Prefabs/VFX/SmokePuff";

  explicit HealthSystem(Contexts& contexts);

  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;
};
