#pragma once

#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/VelkScriptProperty.h"

// "ActivateDoubleOrderGoldBooster": starts the order-gold booster with
// `duration` seconds, or adds them to the running one.
class ActivateDoubleOrderGoldBoosterVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<double> duration;
  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};
