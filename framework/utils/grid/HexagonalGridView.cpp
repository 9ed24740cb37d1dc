/*
 * Maps between world positions and axial hexagon cells by a linear transform and its inverse, both
 * relative to the origin and scaled by the tile size. The way back to a cell ends in hexagonal
 * rounding, and neither direction limits the result to the grid.
 */
#include "framework/utils/grid/HexagonalGridView.h"

#include "framework/utils/Dbg.h"
#include "framework/utils/grid/HexagonalGridHelper.h"

HexagonalGridView::HexagonalGridView(engine::Vec2 origin, engine::Vec2Int gridSize, float tileSize,
                                     engine::Vec2 spacing)
    : origin_(origin), tileSize_(tileSize), gridSize_(gridSize), spacing_(spacing) {}

engine::Vec2Int HexagonalGridView::GetGridPosition(engine::Vec2 worldPosition, engine::Vec2 size) const {
  if (size.x > 1 || size.y > 1) Dbg::LogError("Different objects sizes are not implemented in hexagonal grid view!");
  const float dx = worldPosition.x - origin_.x;
  const float dy = worldPosition.y - origin_.y;
  // Inverts GetWorldPosition: x depends on q alone, so q comes from dx, and r is what remains of
  // dy once q's share is taken out. With origin 0 and tile size 1, (1.5, 0.866) gives q = 1 and r
  // = 0.5 - 0.5 = 0.
  const float q = dx * 0.6666667f / tileSize_;
  const float r = (dy * 0.57735026f + dx * -0.33333334f) / tileSize_;
  const engine::Vec2 rounded = HexagonalGridHelper::HexRound({q, r});
  return {static_cast<int32_t>(rounded.x), static_cast<int32_t>(rounded.y)};
}

engine::Vec2 HexagonalGridView::GetWorldPosition(engine::Vec2 gridPosition, engine::Vec2 size) const {
  const engine::Vec2 centre{(2 * gridPosition.x + size.x - 1) * 0.5f, (2 * gridPosition.y + size.y - 1) * 0.5f};
  // For a size of 1 x 1 the centre equals the grid position, so the rotation changes nothing.
  const engine::Vec2 v = HexagonalGridHelper::Rotate60Axial(centre, gridPosition);
  return {origin_.x + tileSize_ * (v.x * 1.5f), origin_.y + tileSize_ * (v.x * 0.8660254f + v.y * 1.7320508f)};
}

engine::Vec2 HexagonalGridView::GetBoardSize() const {
  return {static_cast<float>(gridSize_.x), static_cast<float>(gridSize_.y)};
}
