/*
 * Maps between world positions and rectangular cells on a centred board. Both directions share the
 * same step and board size, so a change to one formula needs the matching change in the other.
 */
#include "framework/utils/grid/TopDownGridView.h"

#include <cmath>

TopDownGridView::TopDownGridView(engine::Vec2 origin, engine::Vec2Int gridSize, engine::Vec2 tileSize,
                                 engine::Vec2 spacing)
    : origin_(origin), gridSize_(gridSize), tileSize_(tileSize), spacing_(spacing) {}

engine::Vec2 TopDownGridView::Step() const { return tileSize_ + spacing_; }

engine::Vec2 TopDownGridView::GetBoardSize() const {
  const engine::Vec2 step = Step();
  // The last tile has no gap after it, so one spacing comes off: 3 tiles of 1 with gaps of 0.5
  // span 4.5 - 0.5 = 4.
  return {step.x * static_cast<float>(gridSize_.x) - spacing_.x, step.y * static_cast<float>(gridSize_.y) - spacing_.y};
}

engine::Vec2 TopDownGridView::GetWorldPosition(engine::Vec2 gridPosition, engine::Vec2 size) const {
  const engine::Vec2 step = Step();
  const engine::Vec2 board = GetBoardSize();
  const float localX = tileSize_.x / 2 + (2 * gridPosition.x + size.x - 1) * step.x / 2 - board.x / 2;
  const float localY = tileSize_.y / 2 + (2 * gridPosition.y + size.y - 1) * step.y / 2 - board.y / 2;
  // The origin's y is subtracted: boards are laid out downwards from it.
  return {origin_.x + localX, localY - origin_.y};
}

engine::Vec2Int TopDownGridView::GetGridPosition(engine::Vec2 worldPosition, engine::Vec2 size) const {
  const engine::Vec2 step = Step();
  const engine::Vec2 board = GetBoardSize();
  // Half the object's extra cells are taken off first, leaving the centre of its lowest cell.
  // Flooring by the whole step counts a gap as part of the cell before it.
  const float x = std::floor((board.x / 2 + worldPosition.x - (size.x - 1) * step.x / 2 - origin_.x) / step.x);
  const float y = std::floor((board.y / 2 + worldPosition.y - (size.y - 1) * step.y / 2 + origin_.y) / step.y);
  return {static_cast<int32_t>(x), static_cast<int32_t>(y)};
}
