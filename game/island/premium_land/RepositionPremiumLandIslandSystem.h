#pragma once

#include <span>

#include "generated/GameEntity.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;

// A grown board takes the offer island and the spawners out with its edges.
class RepositionPremiumLandIslandSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  explicit RepositionPremiumLandIslandSystem(Contexts& contexts);

  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity&) override { return true; }
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  Contexts& contexts_;
};
