#pragma once

#include "framework/script/AbstractVelkScriptFunction.h"

// "IncreaseGoldenTVMaxAmount": the reward of the purchase that lets more
// videos count, for good; the watches so far stay. Nothing before the golden
// TV exists, nor in a preview.
class IncreaseGoldenTVMaxAmountVSF final : public AbstractVelkScriptFunction {
 public:
  ScriptValue Execute(FunctionData* functionData) const override;
};
