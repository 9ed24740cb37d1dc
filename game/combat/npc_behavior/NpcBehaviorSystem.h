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

// Moves every unblocked NPC by its behaviour: a wander about its centre, a
// follow up to its stop range, a flee out of reach, or standing idle. Every
// step stays on the main board.
class NpcBehaviorSystem final : public entities::IExecuteSystem {
 public:
  explicit NpcBehaviorSystem(Contexts& contexts);
  void Execute() override;

 private:
  void Wander(GameEntity& entity, float dt);
  void Follow(GameEntity& entity, float dt);
  void Flee(GameEntity& entity, float dt);

  GameContext& game_;
  entities::Group* npcs_ = nullptr;
  std::vector<entities::EntityHandle<GameEntity>> buffer_;
};
