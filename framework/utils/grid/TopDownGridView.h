#pragma once

#include "framework/utils/grid/IObjectGridView.h"

// Rectangular tiles with a gap between neighbours, on a board centred on the
// origin's x and on minus the origin's y.
class TopDownGridView final : public IObjectGridView {
 public:
  TopDownGridView(engine::Vec2 origin, engine::Vec2Int gridSize, engine::Vec2 tileSize, engine::Vec2 spacing);

  engine::Vec2Int GetGridPosition(engine::Vec2 worldPosition, engine::Vec2 size) const override;
  engine::Vec2 GetWorldPosition(engine::Vec2 gridPosition, engine::Vec2 size) const override;
  engine::Vec2 GetBoardSize() const override;
  engine::Vec2 GetTileSize() const override { return tileSize_; }
  engine::Vec2 GetGridOrigin() const override { return origin_; }
  engine::Vec2Int GetGridSize() const override { return gridSize_; }

 private:
  engine::Vec2 Step() const;

  engine::Vec2 origin_;
  engine::Vec2Int gridSize_;
  engine::Vec2 tileSize_;
  engine::Vec2 spacing_;
};
