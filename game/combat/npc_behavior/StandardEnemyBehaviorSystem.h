#pragma once

#include <vector>

#include "generated/GameEntity.h"
#include "platform/entities/EntityHandle.h"
#include "platform/entities/IExecuteSystem.h"

class Contexts;
class GameContext;

namespace entities {
class Group;
}  // namespace entities

// An enemy that has closed in on the unit it follows targets it, and lets it
// go again once it is out of reach.
class StandardEnemyBehaviorSystem final : public entities::IExecuteSystem {
 public:
  static constexpr float kTargetDistance = 0.75f;

  explicit StandardEnemyBehaviorSystem(Contexts& contexts);
  void Execute() override;

 private:
  GameContext& game_;
  entities::Group* enemies_ = nullptr;
  std::vector<entities::EntityHandle<GameEntity>> buffer_;
};
