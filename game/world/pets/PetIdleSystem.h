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

// An idle pet that strays more than 0.8 units from the hero walks after it,
// stopping 0.75 units short, so it stays close without pushing into it.
class PetIdleSystem final : public entities::IExecuteSystem {
 public:
  static constexpr float kFollowDistance = 0.8f;
  static constexpr float kFollowOffset = 0.75f;

  explicit PetIdleSystem(Contexts& contexts);
  void Execute() override;

 private:
  GameContext& game_;
  entities::Group* idlePets_ = nullptr;
  std::vector<GameEntity*> buffer_;
};
