#pragma once

#include <cmath>
#include <numbers>

#include "platform/engine/Math.h"

namespace engine {

// v turned by `degrees` anticlockwise about the origin.
inline Vec2 Rotate(Vec2 v, float degrees) {
  const float r = degrees * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace engine
