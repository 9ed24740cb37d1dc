#pragma once

#include <optional>
#include <vector>

#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/VelkScriptProperty.h"

// "RandomNumber": a uniform float between min and max, both included, drawn
// from the engine's generator (seeded by the call data's seed when present).
class RandomNumberVelkScriptFunction : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<float> min;
  VelkScriptProperty<float> max;

  ScriptValue Execute(FunctionData* functionData) const override;
  // Every possible value of min, then of max.
  std::optional<std::vector<ScriptValue>> GetAllPossibleResults() const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};
