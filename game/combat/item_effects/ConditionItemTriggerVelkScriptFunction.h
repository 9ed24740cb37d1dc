#pragma once

#include <memory>

#include "framework/script/AbstractVelkScriptFunction.h"

// The base of item triggers that are a condition: running one answers
// whether the condition holds, as a boolean.
class ConditionItemTriggerVelkScriptFunction : public AbstractVelkScriptFunction {
 public:
  ScriptValue Execute(FunctionData* functionData) const final { return IsConditionMet(functionData); }

  // Whether an item effect with this trigger takes effect now: always without
  // a trigger, never with one that is not a condition, else when the
  // condition holds.
  static bool ShouldApply(const std::shared_ptr<AbstractVelkScriptFunction>& trigger) {
    if (!trigger) return true;
    const auto* condition = dynamic_cast<const ConditionItemTriggerVelkScriptFunction*>(trigger.get());
    return condition != nullptr && condition->IsConditionMet(nullptr);
  }

 protected:
  virtual bool IsConditionMet(FunctionData* functionData) const = 0;
};
