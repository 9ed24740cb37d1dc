#pragma once

#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/VelkScriptProperty.h"

// "GetMaxOrderReward": `multiplier` times the most a main-island plant order
// of the player's level can ask (largest amount x most kinds x level),
// rounded down. Reads only.
class GetMaxOrderRewardVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<double> multiplier;

  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};
