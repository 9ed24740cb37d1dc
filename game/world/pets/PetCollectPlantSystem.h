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

// A pet that reached its chosen target works on it for its pick duration
// and then harvests it; a target that is gone by then sends the pet back to
// idle empty-handed.
class PetCollectPlantSystem final : public entities::IExecuteSystem {
 public:
  explicit PetCollectPlantSystem(Contexts& contexts);
  void Execute() override;

  // Everything collectible within the pet's collect range of the target
  // goes to the pet: dropped materials fly to it, and a ripe target plant
  // turns into single-unit piles that spring out and fly to it.
  static void CollectPlant(GameEntity& pet, GameEntity& target);

 private:
  GameContext& game_;
  entities::Group* workingPets_ = nullptr;
  std::vector<entities::EntityHandle<GameEntity>> buffer_;
};
