/*
 * Bounds arithmetic for rectangular grids whose cells run from 0 to size - 1 on each axis. The
 * functions keep no state, and clamping treats x and y independently.
 */
#include "framework/utils/grid/GridUtils.h"

namespace {

int32_t ClampAxis(int32_t position, int32_t objSize, int32_t gridSize) {
  // The far edge comes from the unclamped position.
  const int32_t far = position + objSize - 1;
  if (position < 0) position = 0;
  // With 10 cells, an object of 3 at position 8 has its far edge at 10, one too many, and moves to
  // 7. An object no longer than the grid needs at most one of the two corrections.
  if (far > gridSize - 1) position -= far - (gridSize - 1);
  return position;
}

}  // namespace

engine::Vec2Int GridUtils::ClampGridPosition(engine::Vec2Int position, engine::Vec2Int objSize,
                                             engine::Vec2Int gridSize) {
  return {ClampAxis(position.x, objSize.x, gridSize.x), ClampAxis(position.y, objSize.y, gridSize.y)};
}

std::vector<engine::Vec2Int> GridUtils::GetAdjacentPositions(engine::Vec2Int gridSize, engine::Vec2Int cell,
                                                             bool diagonal) {
  std::vector<engine::Vec2Int> result;
  for (int32_t x = cell.x - 1; x <= cell.x + 1; ++x) {
    for (int32_t y = cell.y - 1; y <= cell.y + 1; ++y) {
      if (x == cell.x && y == cell.y) continue;
      // A cell that differs on both axes touches only at a corner.
      if (!diagonal && x != cell.x && y != cell.y) continue;
      if (IsInBounds(gridSize, {x, y})) result.push_back({x, y});
    }
  }
  return result;
}

bool GridUtils::IsInBounds(engine::Vec2Int bounds, engine::Vec2Int vector) {
  return vector.x >= 0 && vector.x < bounds.x && vector.y >= 0 && vector.y < bounds.y;
}
