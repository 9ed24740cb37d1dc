#pragma once

#include <span>

#include "generated/GameEntity.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;

// An enemy under a scripted move walks on its own again only when the move
// ends.
class BlockEnemyMovementSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  static constexpr const char* kMoveSource = "move";

  explicit BlockEnemyMovementSystem(Contexts& contexts);

  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;
};
