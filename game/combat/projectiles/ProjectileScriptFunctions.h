#pragma once

#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/VelkScriptProperty.h"

// A projectile configuration's movement and creation functions. Each reads
// the projectile and its aim from the call's arguments, and does nothing
// when the call or an argument it reads is missing.

// "LinearMovement": straight at `speed` towards the aim point.
class LinearMovementVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<float> speed;
  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

// "ArcMovement": lobbed onto the aim point in `duration` seconds.
class ArcMovementVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<float> duration;
  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

// "RotatingProjectileMovement": circles the firing unit at `distance`,
// `speed` degrees a second, for ever. Nothing without that unit.
class RotatingProjectileMovementVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<float> distance;
  VelkScriptProperty<float> speed;
  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

// "InitScaleDownProjectile": shrinks to nothing over `duration` seconds.
class InitScaleDownProjectileVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<float> duration;
  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};
