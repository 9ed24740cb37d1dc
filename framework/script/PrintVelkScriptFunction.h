#pragma once

#include <string>

#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/VelkScriptProperty.h"

// "Print": writes its text to the engine's log, ungated by the logging
// switch, and returns its own text property, whose text form is the text (or
// "[Function] ..." when the text is a call).
class PrintVelkScriptFunction : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<std::string> text;

  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};
