/*
 * Offers component-wise magnitudes, a comparison by either axis and an arrival test for moving
 * points.
 */
#include "ui/utils/VectorExtensions.h"

#include <cmath>
#include <cstdint>

namespace {

// Negates as unsigned, because negating the most negative int32_t directly would be undefined.
int32_t WrappingAbs(int32_t n) { return n < 0 ? static_cast<int32_t>(0u - static_cast<uint32_t>(n)) : n; }

float SquaredLength(engine::Vec2 v) { return v.x * v.x + v.y * v.y; }

}  // namespace

namespace VectorExtensions {

// Not an ordering: (3, 0) and (0, 3) each count as bigger than the other.
bool IsBiggerOrEqual(engine::Vec2Int a, engine::Vec2Int b) { return a.x > b.x || a.y > b.y || a == b; }

engine::Vec2 Abs(engine::Vec2 v) { return {std::fabs(v.x), std::fabs(v.y)}; }

engine::Vec3 Abs(engine::Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

engine::Vec2Int Abs(engine::Vec2Int v) { return {WrappingAbs(v.x), WrappingAbs(v.y)}; }

engine::Vec3Int Abs(engine::Vec3Int v) { return {WrappingAbs(v.x), WrappingAbs(v.y), WrappingAbs(v.z)}; }

bool IsReached(engine::Vec2 current, engine::Vec2 next, engine::Vec2 target, double offsetRadius) {
  const engine::Vec2 step = next - current;
  const engine::Vec2 rest = target - current;
  // Squares compare like lengths and need no root: a step of 5 with 3 left gives 25 >= 9. Starting
  // on the target leaves 0, which any step meets.
  if (SquaredLength(step) >= SquaredLength(rest)) return true;
  return static_cast<double>(SquaredLength(target - next)) < offsetRadius * offsetRadius;
}

}  // namespace VectorExtensions
