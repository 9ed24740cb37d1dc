#pragma once

#include <string>

#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/VelkScriptProperty.h"
#include "framework/utils/OrderedMap.h"

// "InitCombatHero": the island hero becomes the dungeon's combat unit, with
// a snapshot of the player's hero stats, health, its team, a ranged attack
// whose projectile follows the equipped weapon, an empty backpack and its
// health bar.
class InitCombatHeroVSF final : public AbstractVelkScriptFunction {
 public:
  static constexpr const char* kDefaultProjectile = "dv_projectile_bow_arrow";
  static constexpr const char* kPlayerHealthBar = "Prefabs/UI/ContextUIs/PlayerHealthBar";

  // Weapon item to the projectile it fires.
  static const OrderedMap<std::string, std::string>& ProjectileMap();

  ScriptValue Execute(FunctionData* functionData) const override;
};

// The power-ups' activations; each returns the entity it made.

// "BombCombatPowerUp": a bomb at the hero's target every `cooldown` seconds,
// `damageMul` times the hero's damage.
class BombCombatPowerUpVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<float> cooldown;
  VelkScriptProperty<float> damageMul;
  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

// "ShieldCombatPowerUp": a one-hit shield at once, then `cooldown` seconds
// after each one breaks.
class ShieldCombatPowerUpVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<float> cooldown;
  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

// "SpeedCombatPowerUp": the hero runs `value` times as fast.
class SpeedCombatPowerUpVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<double> value;
  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};
