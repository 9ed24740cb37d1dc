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

// Walks every NPC with a walking order towards its point or the entity it
// follows, kept on the board's land. A walk whose target moves or lay off
// the board speeds up by one unit per second for every second it lasts, so
// a follower catches up.
class NpcMoveSystem final : public entities::IExecuteSystem {
 public:
  explicit NpcMoveSystem(Contexts& contexts);
  void Execute() override;

 private:
  GameContext& game_;
  entities::Group* moves_ = nullptr;
  // A copy, as a finished walk leaves the group.
  std::vector<entities::EntityHandle<GameEntity>> buffer_;
};
