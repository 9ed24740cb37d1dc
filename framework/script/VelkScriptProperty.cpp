#include "framework/script/VelkScriptProperty.h"

#include "framework/script/AbstractVelkScriptFunction.h"

namespace {

[[noreturn]] void FailUnlinked(const std::string& functionId) {
  throw NullReferenceError("Script property holds the call " + functionId + ", which was never linked");
}

}  // namespace

ScriptValue VelkScriptPropertyBase::Evaluate(FunctionData* functionData) const {
  if (!function) FailUnlinked(functionId);
  return function->Execute(functionData);
}

std::optional<std::vector<ScriptValue>> VelkScriptPropertyBase::PossibleResults() const {
  if (!function) FailUnlinked(functionId);
  return function->GetAllPossibleResults();
}

std::string VelkScriptPropertyBase::FunctionText() const {
  return "[Function] " + (function ? function->ToString() : std::string());
}

void VelkScriptPropertyBase::RequireValue() const {
  if (isNull) throw NullReferenceError("Script property was given no value");
}
