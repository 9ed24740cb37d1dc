#include "framework/script/PrintVelkScriptFunction.h"

#include <memory>

#include "framework/script/ScriptFields.h"
#include "platform/engine/Log.h"

ScriptValue PrintVelkScriptFunction::Execute(FunctionData* functionData) const {
  if (text.IsNull()) throw NullReferenceError("Print has no text");
  engine::Log::Info(text.GetValue(functionData));
  // The property lives as long as this object; share its ownership when the
  // object is shared (as parsed objects are).
  std::shared_ptr<const AbstractVelkScriptFunction> self = weak_from_this().lock();
  return ScriptValue(std::shared_ptr<const VelkScriptProperty<std::string>>(self, &text));
}

void PrintVelkScriptFunction::DescribeFields(ScriptFields& fields) { fields.Add("text", text); }
