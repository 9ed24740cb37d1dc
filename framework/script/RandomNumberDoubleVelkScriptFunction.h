#pragma once

#include <optional>
#include <vector>

#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/VelkScriptProperty.h"

// A whole random number between min and max as a double: the bounds are
// narrowed to floats, a float is drawn between them (both included) and
// rounded, halves to the even neighbour. Not registered by the game.
class RandomNumberDoubleVelkScriptFunction : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<double> min;
  VelkScriptProperty<double> max;

  ScriptValue Execute(FunctionData* functionData) const override;
  // Every possible value of min, then of max, unrounded.
  std::optional<std::vector<ScriptValue>> GetAllPossibleResults() const override;

  // The rounding of a drawn value, in float arithmetic.
  static float Round(float v);

 protected:
  void DescribeFields(ScriptFields& fields) override;
};
