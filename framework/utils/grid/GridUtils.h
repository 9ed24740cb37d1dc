#pragma once

#include <vector>

#include "platform/engine/Math.h"

class GridUtils {
 public:
  // Moves an object of `objSize` cells so that it lies inside the grid where
  // it can: first off the low edges, then back from the high edges.
  static engine::Vec2Int ClampGridPosition(engine::Vec2Int position, engine::Vec2Int objSize, engine::Vec2Int gridSize);
  // The cell's neighbours inside the grid, by x then y, the cell itself left
  // out; without `diagonal` only the four sharing an edge.
  static std::vector<engine::Vec2Int> GetAdjacentPositions(engine::Vec2Int gridSize, engine::Vec2Int cell,
                                                           bool diagonal);
  static bool IsInBounds(engine::Vec2Int bounds, engine::Vec2Int vector);
};
