#pragma once

#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/VelkScriptProperty.h"

// "GetButterflyEventGoldAmount": baseAmount once for each player level the
// event started above the configuration's unlock level, at least once.
class GetButterflyEventGoldAmountVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<double> baseAmount;

  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};
