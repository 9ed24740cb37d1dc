#pragma once

#include <cstdint>
#include <string>

#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/VelkScriptProperty.h"

// The attack kinds a unit's init functions give the call's "entity".

// "MeleeAttacker": strikes its target directly.
class MeleeAttackerVSF final : public AbstractVelkScriptFunction {
 public:
  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

// "RangedAttacker": fires `projectileId` at its target.
class RangedAttackerVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<std::string> projectileId;
  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

// "MultipleRangedAttacker": fires `count` of `projectileId` in a ring.
class MultipleRangedAttackerVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<std::string> projectileId;
  VelkScriptProperty<int32_t> count;
  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};
