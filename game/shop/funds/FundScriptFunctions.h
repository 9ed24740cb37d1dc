#pragma once

#include <cstdint>
#include <string>

#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/VelkScriptProperty.h"

// "IslandFund": the init script of a fund whose level follows the player
// level; marks the call's "entity".
class IslandFundVSF final : public AbstractVelkScriptFunction {
 public:
  ScriptValue Execute(FunctionData* functionData) const override;
};

// "UnlockFundStage": the purchase of a paid stage unlocks `stage` of the fund
// `fundId`. A preview leaves it locked, so looking at a product sells nothing.
class UnlockFundStageVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<std::string> fundId;
  VelkScriptProperty<int32_t> stage;

  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};
