#pragma once

#include <string>

#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/VelkScriptProperty.h"

// "DiamondMineCompleted": the diamond mine's pay-out. `mul` times the stored
// `materialId` is paid in `currencyId`, shown in the diamond mine popup and
// kept as camp rewards to fly on the next level. Returns currency -> amount,
// empty when nothing was stored.
class DiamondMineCompletedVSF final : public AbstractVelkScriptFunction {
 public:
  static constexpr const char* kCurrencyEventType = "ingame_event";

  VelkScriptProperty<std::string> materialId;
  VelkScriptProperty<std::string> currencyId;
  VelkScriptProperty<float> mul;

  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};
