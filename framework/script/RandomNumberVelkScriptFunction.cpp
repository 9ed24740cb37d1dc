/*
 * Evaluates both bounds and returns the engine generator's draw between them, without rounding.
 */
#include "framework/script/RandomNumberVelkScriptFunction.h"

#include "framework/script/ScriptFields.h"
#include "framework/script/ScriptSeedScope.h"
#include "platform/engine/Engine.h"

ScriptValue RandomNumberVelkScriptFunction::Execute(FunctionData* functionData) const {
  if (min.IsNull() || max.IsNull()) throw NullReferenceError("RandomNumber needs min and max");
  // Nested calls in the bounds run inside the seeded scope and draw from it too.
  ScriptSeedScope seed(functionData);
  // min is evaluated before max; with random calls nested in both, swapping these lines would
  // change which draw each bound gets for the same seed.
  const float lo = min.GetValue(functionData);
  const float hi = max.GetValue(functionData);
  return engine::Engine::Current().random().Range(lo, hi);
}

// Holds the ends of the range and not the values between them; equal bounds appear twice.
std::optional<std::vector<ScriptValue>> RandomNumberVelkScriptFunction::GetAllPossibleResults() const {
  std::vector<ScriptValue> results;
  for (float v : min.GetAllPossibleValues()) results.emplace_back(v);
  for (float v : max.GetAllPossibleValues()) results.emplace_back(v);
  return results;
}

void RandomNumberVelkScriptFunction::DescribeFields(ScriptFields& fields) { fields.Add("min", min).Add("max", max); }
