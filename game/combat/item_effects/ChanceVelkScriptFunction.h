#pragma once

#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/VelkScriptProperty.h"

// Runs `exec` with the chance `value` (a draw in [0, 1] below it) and gives
// its value; nothing otherwise. Registered under no name: code builds it.
class ChanceVelkScriptFunction final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<float> value;
  VelkScriptProperty<ScriptValue> exec;

  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};
