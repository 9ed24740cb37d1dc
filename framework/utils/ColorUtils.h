#pragma once

#include <string>
#include <string_view>

#include "framework/utils/FloatColor.h"
#include "platform/engine/Math.h"

class ColorUtils {
 public:
  // Eight upper-case hex digits, red, green, blue, alpha; no "#".
  static std::string ColorToHex(engine::Color color);
  // "RRGGBB" or "RRGGBBAA" (alpha 255 unless exactly eight characters); no
  // "#". Shorter texts and non-hex digits are std::invalid_argument.
  static FloatColor HexToColor(std::string_view hex);
};
