#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "framework/script/AbstractVelkScriptFunction.h"

// A registered script function whose feature is not built yet. It parses any
// arguments (they name no field, so they are ignored) and fails when it is
// evaluated or asked for its possible results, naming itself, so a script
// that reaches it stops loudly instead of doing nothing.
class PendingVelkScriptFunction : public AbstractVelkScriptFunction {
 public:
  ScriptValue Execute(FunctionData* functionData) const override;
  std::optional<std::vector<ScriptValue>> GetAllPossibleResults() const override;

  std::string_view scriptName() const { return scriptName_; }

 protected:
  explicit PendingVelkScriptFunction(std::string_view scriptName) : scriptName_(scriptName) {}

 private:
  std::string_view scriptName_;
};

// Declares a pending script function under its final class name.
#define ISLES_PENDING_SCRIPT_FUNCTION(ClassName, scriptName) \
  class ClassName final : public PendingVelkScriptFunction { \
   public:                                                   \
    ClassName() : PendingVelkScriptFunction(scriptName) {}   \
  }
