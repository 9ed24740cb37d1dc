#pragma once

#include <span>

#include "generated/GameEntity.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;
class GameContext;

// A started melee attack strikes the target directly with the unit's DAMAGE.
class MeleeAttackSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  explicit MeleeAttackSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  GameContext& game_;
};

// A started ranged attack fires the unit's projectile at the target, then
// its additional projectiles, each through the unit's projectile modifiers.
class RangedAttackSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  explicit RangedAttackSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  GameContext& game_;
};

// A started ring attack fires `count` projectiles evenly round the unit,
// the first straight up; the target only starts it.
class MultipleRangedAttackSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  explicit MultipleRangedAttackSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  GameContext& game_;
};
