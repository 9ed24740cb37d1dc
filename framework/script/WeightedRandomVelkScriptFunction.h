#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/utils/OrderedMap.h"

// "WeightedRandom": one key of `elements` (identifier to weight, a plain JSON
// object whose order is kept), chosen by weight with a draw from the engine's
// generator, so a seed in the call data fixes the choice. No key (null) for
// an empty object.
class WeightedRandomVelkScriptFunction : public AbstractVelkScriptFunction {
 public:
  std::optional<OrderedMap<std::string, float>> elements;

  ScriptValue Execute(FunctionData* functionData) const override;
  // Every key, in order.
  std::optional<std::vector<ScriptValue>> GetAllPossibleResults() const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};
