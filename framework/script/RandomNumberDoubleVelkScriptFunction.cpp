/*
 * Draws a float between two script bounds and returns it rounded, as a double. The seed scope
 * opens before the bounds are read, so random calls nested in them run inside it.
 */
#include "framework/script/RandomNumberDoubleVelkScriptFunction.h"

#include <cmath>

#include "framework/script/ScriptFields.h"
#include "framework/script/ScriptSeedScope.h"
#include "platform/engine/Engine.h"

float RandomNumberDoubleVelkScriptFunction::Round(float v) {
  const float down = std::floor(v);
  // An exact half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5, whose floor is
  // -3, gives -2.
  if (v - down == 0.5f) return std::fmod(down, 2.0f) == 0.0f ? down : down + 1.0f;
  return v >= 0.0f ? std::floor(v + 0.5f) : std::ceil(v - 0.5f);
}

ScriptValue RandomNumberDoubleVelkScriptFunction::Execute(FunctionData* functionData) const {
  if (min.IsNull() || max.IsNull()) throw NullReferenceError("RandomNumberDouble needs min and max");
  ScriptSeedScope seed(functionData);
  const auto lo = static_cast<float>(min.GetValue(functionData));
  const auto hi = static_cast<float>(max.GetValue(functionData));
  return static_cast<double>(Round(engine::Engine::Current().random().Range(lo, hi)));
}

// Lists the bounds' values only, so bounds 1 and 3 give no 2.
std::optional<std::vector<ScriptValue>> RandomNumberDoubleVelkScriptFunction::GetAllPossibleResults() const {
  std::vector<ScriptValue> results;
  for (double v : min.GetAllPossibleValues()) results.emplace_back(v);
  for (double v : max.GetAllPossibleValues()) results.emplace_back(v);
  return results;
}

void RandomNumberDoubleVelkScriptFunction::DescribeFields(ScriptFields& fields) {
  fields.Add("min", min).Add("max", max);
}
