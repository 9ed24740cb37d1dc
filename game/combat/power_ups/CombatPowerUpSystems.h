#pragma once

#include <span>

#include "generated/GameEntity.h"
#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/IInitializeSystem.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;
class GameContext;

// The speed power-up's buff on the hero, there exactly while the power-up is.
class SpeedCombatPowerUpSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  static constexpr const char* kSource = "speed_combat_powerup";

  explicit SpeedCombatPowerUpSystem(Contexts& contexts);

  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  GameContext& game_;
};

// Throws a bomb at the hero's target once the cooldown has run; with no
// target the bomb waits for the first one.
class BombCombatPowerUpSystem final : public entities::IInitializeSystem, public entities::IExecuteSystem {
 public:
  static constexpr const char* kProjectile = "dv_projectile_powerup_bomb";

  explicit BombCombatPowerUpSystem(Contexts& contexts);

  void Initialize() override {}
  void Execute() override;

 private:
  GameContext& game_;
};

// Gives the hero a one-hit shield whenever it has none and the cooldown has
// run; the cooldown counts only while the hero is unshielded.
class ShieldCombatPowerUpSystem final : public entities::IExecuteSystem {
 public:
  explicit ShieldCombatPowerUpSystem(Contexts& contexts);

  void Execute() override;

 private:
  GameContext& game_;
};
