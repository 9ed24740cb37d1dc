/*
 * Turns float channels into 8-bit ones; 0.5 gives 127.5, which rounds to 128.
 */
#include "framework/utils/FloatColor.h"

#include <algorithm>
#include <cmath>

engine::Color FloatColor::ToColor32() const {
  const auto channel = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {channel(r), channel(g), channel(b), channel(a)};
}
