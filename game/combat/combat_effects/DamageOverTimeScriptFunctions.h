#pragma once

#include <cstdint>

#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/VelkScriptProperty.h"

// "Poison": an on-hit function; the call's "target" takes `damage` every
// `interval` seconds, `count` times, unless its "source" already poisons or
// burns it.
class PoisonVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<int32_t> count;
  VelkScriptProperty<float> interval;
  VelkScriptProperty<double> damage;
  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

// "FireProjectile": a projectile's creation function; what it strikes burns.
class FireProjectileVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<double> damage;
  VelkScriptProperty<float> interval;
  VelkScriptProperty<int32_t> count;
  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};
