#pragma once

#include <vector>

#include "platform/entities/IExecuteSystem.h"

class Contexts;
class GameContext;
class GameEntity;
class MetaContext;
namespace entities {
class Group;
}

// A pet without work looks around the hero for a dropped material, else a
// ripe plant, that no other pet has chosen, and walks there to pick it; a
// search that finds nothing waits half a second before the next one.
class PetSelectPlantSystem final : public entities::IExecuteSystem {
 public:
  static constexpr float kCheckCooldown = 0.5f;

  explicit PetSelectPlantSystem(Contexts& contexts);
  void Execute() override;

  // The pet's search radius around the hero: the entry of its range for its
  // item's rarity (the last entry past the end, 0 without any).
  static float GetRange(const GameEntity& pet);

 private:
  GameContext& game_;
  MetaContext& meta_;
  entities::Group* freePets_ = nullptr;
  std::vector<GameEntity*> buffer_;
  std::vector<GameEntity*> candidates_;
};
