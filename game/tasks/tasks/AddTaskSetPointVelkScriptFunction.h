/*
 * Declares the script function that pays or merely reports task set points; both fields are
 * evaluated anew on each Execute.
 */
#pragma once

#include <string>

#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/VelkScriptProperty.h"

// "AddTaskSetPoint": points toward a task set.
class AddTaskSetPointVelkScriptFunction final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<std::string> id;
  VelkScriptProperty<int32_t> amount;

  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};
