#pragma once

#include <cstdint>

#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/VelkScriptProperty.h"

// The combat powers of items. Each effect function makes one effect entity
// and returns it; the item-effect system tags it with its item, and the
// combat item-effect systems act on it during a fight. The projectile
// functions do nothing without the arguments they read.

// "IceBlastItemEffect": the next ice-blast projectile freezes what it
// strikes; recharges for `cooldown` (the hero's ICE_BLAST_COOLDOWN on it).
class IceBlastItemEffectVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<float> cooldown;
  VelkScriptProperty<float> freezeSlowdown;
  VelkScriptProperty<float> freezeDuration;
  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

// "OnCreateIceBlastProjectile": a projectile made while the ice blast is
// ready freezes what it strikes, and the blast recharges.
class OnCreateIceBlastProjectileVSF final : public AbstractVelkScriptFunction {
 public:
  ScriptValue Execute(FunctionData* functionData) const override;
};

// "OnHitIceBlastProjectile": freezes the struck units; one already frozen
// keeps its slowdown and takes the new duration.
class OnHitIceBlastProjectileVSF final : public AbstractVelkScriptFunction {
 public:
  ScriptValue Execute(FunctionData* functionData) const override;
};

// "BouncingProjectileItemEffect": the next ninja star bounces from enemy
// to enemy; recharges for `cooldown` (the hero's NINJA_STAR_COOLDOWN on it).
class BouncingProjectileItemEffectVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<float> cooldown;
  VelkScriptProperty<float> damageFallOffMul;
  VelkScriptProperty<float> numberOfBounces;
  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

// "InitNinjaStarProjectile": a star made while the power is ready bounces;
// one made while it recharges ends at its first strike.
class InitNinjaStarProjectileVSF final : public AbstractVelkScriptFunction {
 public:
  ScriptValue Execute(FunctionData* functionData) const override;
};

// "Heal": every `interval` seconds heals what `target` gives (a unit or a
// list of them) by `amount`.
class HealVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<ScriptValue> target;
  VelkScriptProperty<double> amount;
  VelkScriptProperty<float> interval;
  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

// "GetHero": the hero of the level; null outside one.
class GetHeroVSF final : public AbstractVelkScriptFunction {
 public:
  ScriptValue Execute(FunctionData* functionData) const override;
};

// "CounterAttackEffect": a melee attacker that damages the hero takes
// `damage` back.
class CounterAttackEffectVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<double> damage;
  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

// "SplashDamage": an enemy the hero damages sends `damage` on to up to
// `maxTargets` other enemies within `range`.
class SplashDamageVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<double> damage;
  VelkScriptProperty<float> range;
  VelkScriptProperty<int32_t> maxTargets;
  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

// "OnHit": `exec` runs whenever the hero of this moment damages a unit
// directly, with "source", "entity" and "target".
class OnHitVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<ScriptValue> exec;
  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};
