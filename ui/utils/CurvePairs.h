#pragma once

#include <vector>

#include "platform/engine/Curve.h"

// Curves as template fields: flat (time, value) pairs, keys joined by
// straight lines.
engine::Curve CurveFromPairs(const std::vector<float>& pairs);
std::vector<float> PairsOf(const engine::Curve& curve);
