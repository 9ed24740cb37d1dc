/*
 * Picks one key of a weighted table for a script call and lists the keys such a call could return.
 * An absent table is an error on both paths, while an empty one gives a null value or an empty
 * list.
 */
#include "framework/script/WeightedRandomVelkScriptFunction.h"

#include "framework/script/ScriptError.h"
#include "framework/script/ScriptFields.h"
#include "framework/script/ScriptSeedScope.h"
#include "framework/utils/DictionaryExtensions.h"

ScriptValue WeightedRandomVelkScriptFunction::Execute(FunctionData* functionData) const {
  if (!elements) throw NullReferenceError("WeightedRandom has no elements");
  // Must be in place before the draw below, because a seed in the call data has to govern it.
  ScriptSeedScope seed(functionData);
  // An empty table still draws once, as every choice does.
  std::string key = DictionaryExtensions::GetWeightedRandom(*elements);
  if (elements->empty()) return {};
  return ScriptValue(std::move(key));
}

std::optional<std::vector<ScriptValue>> WeightedRandomVelkScriptFunction::GetAllPossibleResults() const {
  if (!elements) throw NullReferenceError("WeightedRandom has no elements");
  std::vector<ScriptValue> results;
  results.reserve(elements->size());
  // Weights are ignored here, so a key with weight 0 is listed too.
  for (const auto& [key, weight] : *elements) results.emplace_back(key);
  return results;
}

void WeightedRandomVelkScriptFunction::DescribeFields(ScriptFields& fields) { fields.Add("elements", elements); }
