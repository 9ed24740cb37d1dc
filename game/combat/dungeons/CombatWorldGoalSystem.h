#pragma once

#include <span>
#include <vector>

#include "generated/GameEntity.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;
class GameContext;

namespace entities {
class Group;
}  // namespace entities

// On every death or revive decides the run: won once every wave is out and
// no enemy stands, lost once the hero has fallen short of that. The last
// enemy and the hero falling together is a win.
class CombatWorldGoalSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  explicit CombatWorldGoalSystem(Contexts& contexts);

  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  GameContext& game_;
  entities::Group& goals_;
  entities::Group& livingEnemies_;
  std::vector<GameEntity*> buffer_;
};
