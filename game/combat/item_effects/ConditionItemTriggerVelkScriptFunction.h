#pragma once

#include "framework/script/AbstractVelkScriptFunction.h"

// The base of item triggers that are a condition: running one answers
// whether the condition holds, as a boolean.
class ConditionItemTriggerVelkScriptFunction : public AbstractVelkScriptFunction {
 public:
  ScriptValue Execute(FunctionData* functionData) const final { return IsConditionMet(functionData); }

 protected:
  virtual bool IsConditionMet(FunctionData* functionData) const = 0;
};
