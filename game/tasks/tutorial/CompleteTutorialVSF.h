#pragma once

#include <string>

#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/VelkScriptProperty.h"

// "CompleteTutorial": marks a tutorial flow completed; only with a record
// that is not sandboxed.
class CompleteTutorialVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<std::string> flowId;

  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};
