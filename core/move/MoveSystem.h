#pragma once

#include <vector>

#include "platform/entities/EntityHandle.h"
#include "platform/entities/IExecuteSystem.h"

class Contexts;
class GameContext;
class GameEntity;
namespace entities {
class Group;
}

// Advances every eased move each frame and ends it on its target, or where
// the entity stands once a followed target is gone.
class MoveSystem final : public entities::IExecuteSystem {
 public:
  explicit MoveSystem(Contexts& contexts);
  void Execute() override;

 private:
  GameContext& game_;
  entities::Group* moves_ = nullptr;
  // A copy, as replacing a position may move entities within the group.
  std::vector<entities::EntityHandle<GameEntity>> buffer_;
};
