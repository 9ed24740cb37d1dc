/*
 * Converts colours to and from hex text: channels go out as two digits each, and pairs of digits
 * come back as fractions from 0 to 1.
 */
#include "framework/utils/ColorUtils.h"

#include <cstdio>
#include <stdexcept>

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The caller makes sure that `at + 1` lies within the text.
float Channel(std::string_view hex, size_t at) {
  const int high = HexDigit(hex[at]);
  const int low = HexDigit(hex[at + 1]);
  if (high < 0 || low < 0) throw std::invalid_argument("Not a hex colour: \"" + std::string(hex) + "\"");
  // "80" gives 128 / 255, about 0.502.
  return static_cast<float>(high * 16 + low) / 255.0f;
}

}  // namespace

std::string ColorUtils::ColorToHex(engine::Color color) {
  char text[9];
  std::snprintf(text, sizeof text, "%02X%02X%02X%02X", color.r, color.g, color.b, color.a);
  return text;
}

FloatColor ColorUtils::HexToColor(std::string_view hex) {
  if (hex.size() < 6) throw std::invalid_argument("A hex colour needs six digits: \"" + std::string(hex) + "\"");
  // With seven characters, or more than eight, those after the sixth are ignored.
  const float alpha = hex.size() == 8 ? Channel(hex, 6) : 1.0f;
  return {Channel(hex, 0), Channel(hex, 2), Channel(hex, 4), alpha};
}
