#pragma once

#include <span>
#include <vector>

#include "generated/GameEntity.h"
#include "platform/entities/IInitializeSystem.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;
class GameContext;
namespace entities {
class Group;
}

// Starts the queued level action of the lowest index whenever an action was
// queued or ended and none is running.
class ExecuteLevelActionSystem final : public entities::ReactiveSystem<GameEntity>, public entities::IInitializeSystem {
 public:
  explicit ExecuteLevelActionSystem(Contexts& contexts);

  void Initialize() override;
  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  GameContext& game_;
  entities::Group* actions_ = nullptr;
  std::vector<GameEntity*> buffer_;
};
