#pragma once

#include <vector>

#include "platform/entities/IExecuteSystem.h"

class Contexts;
class GameEntity;
namespace entities {
class Group;
}

// Counts down each unit's invulnerability entries; one that runs out takes
// every entry of its reason with it, permanent ones too.
class InvulnerableUnitSystem final : public entities::IExecuteSystem {
 public:
  explicit InvulnerableUnitSystem(Contexts& contexts);
  void Execute() override;

 private:
  entities::Group& units_;
  std::vector<GameEntity*> buffer_;
};

// Drops targets that died, left range or stopped being targetable, then has
// every targeter pick afresh the nearest unit of the other side in its
// range: the hero among the enemies, the enemies only the hero.
class TargetingSystem final : public entities::IExecuteSystem {
 public:
  explicit TargetingSystem(Contexts& contexts);
  void Execute() override;

  // The nearest candidate (the first of equally near ones) within the
  // unit's attack range (1 without an Attacker), or null.
  static GameEntity* FindTarget(const GameEntity& unit, const std::vector<GameEntity*>& candidates);

 private:
  void Pick(entities::Group& targeters, entities::Group& candidates);

  entities::Group& targeted_;
  entities::Group& heroTargeters_;
  entities::Group& enemyTargeters_;
  entities::Group& heroes_;
  entities::Group& enemies_;
  std::vector<GameEntity*> buffer_;
  std::vector<GameEntity*> candidates_;
};

// Counts down attack timers; a unit without one that holds a valid,
// targetable target starts an attack (Attacked) and waits ATTACK_TIME over
// ATTACK_SPEED for the next.
class AttackingSystem final : public entities::IExecuteSystem {
 public:
  explicit AttackingSystem(Contexts& contexts);
  void Execute() override;

 private:
  entities::Group& attackers_;
  std::vector<GameEntity*> buffer_;
};
