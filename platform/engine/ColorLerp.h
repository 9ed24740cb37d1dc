#pragma once

#include <cmath>

#include "platform/engine/Math.h"

namespace engine {

// Each channel from a to b, rounded; t is not clamped.
inline Color LerpColor(Color a, Color b, float t) {
  auto l = [t](uint8_t x, uint8_t y) {
    return static_cast<uint8_t>(
        std::lround(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t));
  };
  return {l(a.r, b.r), l(a.g, b.g), l(a.b, b.b), l(a.a, b.a)};
}

}  // namespace engine
