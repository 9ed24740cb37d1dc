#pragma once

#include <span>

#include "generated/GameEntity.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;
class GameContext;

namespace entities {
class Group;
}  // namespace entities

// The first goal met completes the world: its completion script pays out,
// the world is flagged completed and an event world reports its finish.
// Goals met with it, or later, change nothing.
class WorldGoalCompletedSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  explicit WorldGoalCompletedSystem(Contexts& contexts);

  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  GameContext& game_;
  entities::Group& timedGoals_;
};
