#pragma once

#include "platform/engine/Math.h"

// A colour with float channels, 0 to 1 for displayable values; the engine's
// own Color has 8-bit channels.
struct FloatColor {
  float r = 0, g = 0, b = 0, a = 0;

  constexpr bool operator==(const FloatColor&) const = default;

  static constexpr FloatColor From(engine::Color c) {
    return {static_cast<float>(c.r) / 255.0f, static_cast<float>(c.g) / 255.0f, static_cast<float>(c.b) / 255.0f,
            static_cast<float>(c.a) / 255.0f};
  }
  // Channels clamped to 0..1 and rounded to the nearest 8-bit step.
  engine::Color ToColor32() const;
};
