#pragma once

#include <cstdint>
#include <string>

#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/VelkScriptProperty.h"
#include "game/combat/dungeon_skills/DungeonSkillVSF.h"
#include "platform/engine/Math.h"

enum class StatModifierType : int32_t;

// The skill functions: each adds its part of a skill level to the call's
// "unit" and takes it back again, under the call's "skill_id". Without a
// "unit" they do nothing.

// "AddAdditionalProjectile": one more projectile with each ranged attack,
// turned by `angle` and started `offset` ahead.
class AddAdditionalProjectileVSF final : public DungeonSkillVSF {
 public:
  static constexpr const char* kNoRangedAttacker = "target entity has no ranged attacker";

  VelkScriptProperty<float> angle;
  VelkScriptProperty<engine::Vec2> offset;
  void Added(FunctionData* functionData) const override;
  void Removed(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

// "AddDungeonUnitBuff": a buff of `stat` for the first of `targets`.
class AddDungeonUnitBuffVSF final : public DungeonSkillVSF {
 public:
  VelkScriptProperty<std::string> stat;
  VelkScriptProperty<StatModifierType> type;
  VelkScriptProperty<float> amount;
  VelkScriptProperty<std::string> targets;
  void Added(FunctionData* functionData) const override;
  void Removed(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

// "AddProjectileModifier": `modifier` runs on every projectile the unit
// fires; one per skill.
class AddProjectileModifier final : public DungeonSkillVSF {
 public:
  VelkScriptProperty<ScriptValue> modifier;
  void Added(FunctionData* functionData) const override;
  void Removed(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

// "LifeStealerSkill": the unit heals by `percentage` of the damage it deals.
class LifeStealerSkillVSF final : public DungeonSkillVSF {
 public:
  VelkScriptProperty<float> percentage;
  void Added(FunctionData* functionData) const override;
  void Removed(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

// "SkillUpdate": `exec` runs `times` times every `interval` seconds while
// the unit lives, `counter` times (for ever when negative).
class SkillUpdateVSF final : public DungeonSkillVSF {
 public:
  VelkScriptProperty<ScriptValue> exec;
  VelkScriptProperty<float> interval;
  VelkScriptProperty<int32_t> times{1};
  VelkScriptProperty<int32_t> counter{-1};
  void Added(FunctionData* functionData) const override;
  void Removed(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

// "SkillMovementUpdate": `exec` runs `times` times each time the unit has
// moved `distance`, `counter` times (for ever when negative).
class SkillMovementUpdateVSF final : public DungeonSkillVSF {
 public:
  VelkScriptProperty<ScriptValue> exec;
  VelkScriptProperty<float> distance;
  VelkScriptProperty<int32_t> times{1};
  VelkScriptProperty<int32_t> counter{-1};
  void Added(FunctionData* functionData) const override;
  void Removed(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

// "SpinningBlade": `bladeCount` blades circle the unit, evenly spaced, each
// striking with the unit's damage times `damageMul`.
class SpinningBladeVSF final : public DungeonSkillVSF {
 public:
  static constexpr const char* kBlade = "dv_projectile_spinning_blade";

  VelkScriptProperty<int32_t> bladeCount;
  VelkScriptProperty<float> damageMul;
  void Added(FunctionData* functionData) const override;
  void Removed(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

// The calls skill scripts build with, run when their level is gained.

// "AddHealth": heals "unit" by `amount`, else by `percentage` of its
// maximum, never above the maximum.
class AddHealthVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<float> amount;
  VelkScriptProperty<float> percentage;
  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

// "CanAddHealth": whether "unit" is hurt; true without a unit.
class CanAddHealthVSF final : public AbstractVelkScriptFunction {
 public:
  ScriptValue Execute(FunctionData* functionData) const override;
};

// "BouncingProjectile": the call's projectile bounces `count` more times.
class BouncingProjectileVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<int32_t> count;
  VelkScriptProperty<double> baseFallOff;
  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

// "CreateProjectile": a projectile `id` of `fromEntity`'s side aimed at
// `toPosition`, else at `toEntity`, else at the origin; returns it.
class CreateProjectileVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<std::string> id;
  VelkScriptProperty<double> damage;
  VelkScriptProperty<ScriptValue> fromEntity;
  VelkScriptProperty<ScriptValue> toEntity;
  VelkScriptProperty<engine::Vec3> toPosition;
  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

// "GetHeroPosition": where the hero stands; the origin without one.
class GetHeroPositionVSF final : public AbstractVelkScriptFunction {
 public:
  ScriptValue Execute(FunctionData* functionData) const override;
};

// "GetRandomPositionInRange": a point exactly `range` from `center` on the
// ground, in a drawn direction.
class GetRandomPositionInRangeVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<engine::Vec3> center;
  VelkScriptProperty<float> range;
  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};
