#pragma once

#include <array>

#include "platform/engine/Math.h"

// Hexagon arithmetic in axial (q, r) and cube (x, y, z) coordinates.
class HexagonalGridHelper {
 public:
  static constexpr std::array<engine::Vec2Int, 6> AxialNeighbours = {
      engine::Vec2Int{1, 0},  engine::Vec2Int{1, -1}, engine::Vec2Int{0, -1},
      engine::Vec2Int{-1, 0}, engine::Vec2Int{-1, 1}, engine::Vec2Int{0, 1},
  };

  static engine::Vec3 AxialToCube(engine::Vec2 axial);
  static engine::Vec2 CubeToAxial(engine::Vec3 cube);
  // The nearest cube coordinate; exact halves round to even, and the
  // component with the largest rounding error is rebuilt from the others.
  static engine::Vec3 CubeRound(engine::Vec3 cube);
  static engine::Vec2 HexRound(engine::Vec2 axial);
  static float CubeDistance(engine::Vec3 a, engine::Vec3 b);
  static float AxialDistance(engine::Vec2 a, engine::Vec2 b);
  static bool IsAxialNeighbour(engine::Vec2Int a, engine::Vec2Int b);
  // A turn by 60 degrees about `center`.
  static engine::Vec2 Rotate60Axial(engine::Vec2 position, engine::Vec2 center);
};
