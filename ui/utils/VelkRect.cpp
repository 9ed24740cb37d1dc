/*
 * Compares and hashes rectangles by their four edges.
 */
#include "ui/utils/VelkRect.h"

#include <bit>
#include <cmath>
#include <limits>

namespace {

// No positive float is below denorm_min, so only a difference of exactly zero passes.
bool Near(float a, float b) { return std::fabs(a - b) < std::numeric_limits<float>::denorm_min(); }

// Both zeros alike, every not-a-number alike.
uint32_t FloatHash(float value) {
  // Zero and negative zero compare equal but differ in bits; equal rectangles must hash alike.
  if (value == 0) return 0;
  if (std::isnan(value)) return 0x7F800000u;
  return std::bit_cast<uint32_t>(value);
}

}  // namespace

bool VelkRect::operator==(const VelkRect& other) const {
  return Near(xMin, other.xMin) && Near(xMax, other.xMax) && Near(yMin, other.yMin) && Near(yMax, other.yMax);
}

int32_t VelkRect::GetHashCode() const {
  uint32_t h = 0xAD605353u;
  h = (h ^ FloatHash(xMin)) * 7302013u;
  h = (h ^ FloatHash(xMax)) * 7302013u;
  h = (h ^ FloatHash(yMin)) * 7302013u;
  return static_cast<int32_t>(h ^ FloatHash(yMax));
}
