#pragma once

#include <cstdint>

#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/VelkScriptProperty.h"
#include "game/world/triggers/TriggerVelkScriptFunction.h"

// "ActivateBoostedSpawnTime": raises the bought spawn-time tier to `index`
// (never lowers it) and, in a world, resets the hero's base spawn time.
class ActivateBoostedSpawnTimeVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<int32_t> index;
  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

// "GetNextBoostedSpawnTime": the tier after the bought one; 0 before any.
class GetNextBoostedSpawnTimeVSF final : public AbstractVelkScriptFunction {
 public:
  ScriptValue Execute(FunctionData* functionData) const override;
};

// "CanBuyBoostedSpawnTime": a higher tier is still for sale.
class CanBuyBoostedSpawnTimeVSF final : public AbstractVelkScriptFunction {
 public:
  ScriptValue Execute(FunctionData* functionData) const override;
};

// "OnBoostedSpawnTimeTrigger": fires when the bought tier equals `index`.
class OnBoostedSpawnTimeTriggerVSF final : public TriggerVelkScriptFunction {
 public:
  VelkScriptProperty<int32_t> index;

 protected:
  MetaEntity* CreateTrigger(FunctionData* functionData) const override;
  void DescribeFields(ScriptFields& fields) override;
};

// "AddWorldSpawnTimeModifier": multiplies the current world's spawn time by
// `mul` and rebuilds the hero's stats.
class AddWorldSpawnTimeModifierVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<float> mul;
  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};
