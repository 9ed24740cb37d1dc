#pragma once

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "generated/GameEntity.h"
#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;
class GameContext;
namespace entities {
class Group;
}

// Counts every poison and fire entry down; each unit takes one hit per kind
// of the ticks that fell in the frame, applied by the damage system in the
// next frame. An entry goes with its last tick, the list with its last entry.
class DamageOverTimeSystem final : public entities::IExecuteSystem {
 public:
  explicit DamageOverTimeSystem(Contexts& contexts);
  void Execute() override;

 private:
  GameContext& game_;
  entities::Group& units_;
  std::vector<GameEntity*> buffer_;
  // Damage by kind for the unit at hand, emptied for each.
  std::vector<std::pair<std::string, double>> damageByType_;
};

// A fire projectile that struck sets each unit alight once per owner; the
// units it lit spread the fire on while they burn.
class FireProjectileSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  explicit FireProjectileSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;
};

// A unit a fire projectile lit passes its remaining fire to each unit of its
// side within reach once; those it lit spread it no further.
class SpreadFireSystem final : public entities::IExecuteSystem {
 public:
  static constexpr float kRange = 0.5f;

  explicit SpreadFireSystem(Contexts& contexts);
  void Execute() override;

 private:
  entities::Group& burning_;
  std::vector<GameEntity*> buffer_;
  std::vector<GameEntity*> neighbours_;
};
