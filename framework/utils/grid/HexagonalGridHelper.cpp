/*
 * Converts, rounds, measures and rotates hexagon coordinates. Axial pairs are the cube's x and z;
 * the cube's y is derived so that the three add up to zero, and rounding has to restore that sum.
 */
#include "framework/utils/grid/HexagonalGridHelper.h"

#include <cmath>

engine::Vec3 HexagonalGridHelper::AxialToCube(engine::Vec2 axial) { return {axial.x, -axial.x - axial.y, axial.y}; }

engine::Vec2 HexagonalGridHelper::CubeToAxial(engine::Vec3 cube) { return {cube.x, cube.z}; }

engine::Vec3 HexagonalGridHelper::CubeRound(engine::Vec3 cube) {
  // nearbyint follows the default rounding mode: halves go to the even integer.
  float rx = std::nearbyint(cube.x);
  float ry = std::nearbyint(cube.y);
  float rz = std::nearbyint(cube.z);
  const float dx = std::fabs(rx - cube.x);
  const float dy = std::fabs(ry - cube.y);
  const float dz = std::fabs(rz - cube.z);
  // Rounding each component alone can break the zero sum. (0.4, -0.7, 0.3) rounds to (0, -1, 0); x
  // has the largest error, so it is rebuilt as 1 - 0 = 1, giving (1, -1, 0).
  if (dx > dy && dx > dz)
    rx = -ry - rz;
  else if (dy > dz)
    ry = -rx - rz;
  else
    rz = -rx - ry;
  return {rx, ry, rz};
}

engine::Vec2 HexagonalGridHelper::HexRound(engine::Vec2 axial) { return CubeToAxial(CubeRound(AxialToCube(axial))); }

float HexagonalGridHelper::CubeDistance(engine::Vec3 a, engine::Vec3 b) {
  // A step to a neighbour changes two components by one each, so the sum is twice the number of
  // steps.
  return (std::fabs(a.x - b.x) + std::fabs(a.y - b.y) + std::fabs(a.z - b.z)) / 2;
}

float HexagonalGridHelper::AxialDistance(engine::Vec2 a, engine::Vec2 b) {
  return (std::fabs(a.x - b.x) + std::fabs((-a.x - a.y) - (-b.x - b.y)) + std::fabs(a.y - b.y)) / 2;
}

bool HexagonalGridHelper::IsAxialNeighbour(engine::Vec2Int a, engine::Vec2Int b) {
  for (const auto& offset : AxialNeighbours)
    if (a.x + offset.x == b.x && a.y + offset.y == b.y) return true;
  return false;
}

engine::Vec2 HexagonalGridHelper::Rotate60Axial(engine::Vec2 position, engine::Vec2 center) {
  const engine::Vec2 d = position - center;
  // The offset (1, 0) becomes (1, -1), then (0, -1), following the order of AxialNeighbours.
  return center + engine::Vec2{d.x + d.y, -d.x};
}
