/*
 * Derives two rectangles from the linked board entity on each call, so they follow its position
 * and size without any cached state.
 */
#include "game/island/board/BoardTestViewController.h"

#include "generated/GameEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/game/island/board/board.ecs.h"

namespace {

// Size is a half extent, so the margin is added on each side. A board at (1, 2) of size (5, 4)
// with margin 4 spans (-8, -6) to (10, 10).
engine::Rect Around(const GameEntity* board, float margin) {
  if (board == nullptr || !board->hasBoard()) return {};
  const engine::Vec3 at = board->hasPosition() ? board->position().value : engine::Vec3{};
  const engine::Vec2 half = board->board().size + engine::Vec2{margin, margin};
  return engine::Rect::MinMax({at.x - half.x, at.y - half.y}, {at.x + half.x, at.y + half.y});
}

}  // namespace

const engine::FieldTable<BoardTestViewController>& BoardTestViewController::Fields() {
  static const engine::FieldTable<BoardTestViewController> table =
      engine::FieldTable<BoardTestViewController>().Inherit(GameElementViewController::Fields());
  return table;
}

engine::Rect BoardTestViewController::LandRect() const { return Around(gameEntity(), 0); }

engine::Rect BoardTestViewController::OuterRect() const {
  const GameEntity* board = gameEntity();
  return Around(board, board != nullptr && board->hasBoard() ? board->board().seaDistance : 0);
}
