#pragma once

#include <span>

#include "generated/GameEntity.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;

// Grows the main board to the world's board row when asked by an
// UpgradeBoard entity: board size, plant limit, and the "farm upgraded"
// tutorial event. The request is consumed in every case; at the top player
// level, or outside a world, it changes nothing.
class UpgradeBoardSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  explicit UpgradeBoardSystem(Contexts& contexts);

  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  Contexts& contexts_;
};
