#pragma once

#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/VelkScriptProperty.h"
#include "generated/game/shop/segmentation/segmentation.ecs.h"

// "Compare": the call's argument "value" against `number`.
class CompareVSF final : public AbstractVelkScriptFunction {
 public:
  using Compare = CompareVSF_Compare;

  VelkScriptProperty<Compare> compare;
  VelkScriptProperty<double> number;

  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

// "Between": whether the argument "value" lies in [min, max), or [min, max]
// with `maxInclusive`.
class BetweenVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<double> min;
  VelkScriptProperty<double> max;
  VelkScriptProperty<bool> maxInclusive;

  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

// "CompleteSegmentedOffer": ends the player's segment, so the next trigger
// segments them afresh. A preview changes nothing.
class CompleteSegmentedOfferVSF final : public AbstractVelkScriptFunction {
 public:
  ScriptValue Execute(FunctionData* functionData) const override;
};
