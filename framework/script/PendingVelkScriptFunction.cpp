/*
 * Evaluation and the query for possible results both throw; the string_view name is copied into a
 * std::string so that + can build the message.
 */
#include "framework/script/PendingVelkScriptFunction.h"

#include <string>

#include "framework/script/ScriptError.h"

ScriptValue PendingVelkScriptFunction::Execute(FunctionData*) const {
  throw ScriptError(std::string(scriptName_) + " is not available yet");
}

std::optional<std::vector<ScriptValue>> PendingVelkScriptFunction::GetAllPossibleResults() const {
  throw ScriptError(std::string(scriptName_) + " is not available yet");
}
