#pragma once

#include "framework/script/AbstractVelkScriptFunction.h"

// "IncreaseDroneBoostTime": grants the drone upgrade, so every later sending
// boosts for the longer time. Nothing in a sandbox call.
class IncreaseDroneBoostTimeVSF final : public AbstractVelkScriptFunction {
 public:
  ScriptValue Execute(FunctionData* functionData) const override;
};
