#pragma once

#include "framework/utils/grid/IObjectGridView.h"

// Flat-topped hexagons in axial coordinates. Objects are expected to cover a
// single cell; larger ones are converted as one cell, with an error line.
class HexagonalGridView final : public IObjectGridView {
 public:
  HexagonalGridView(engine::Vec2 origin, engine::Vec2Int gridSize, float tileSize, engine::Vec2 spacing);

  engine::Vec2Int GetGridPosition(engine::Vec2 worldPosition, engine::Vec2 size) const override;
  engine::Vec2 GetWorldPosition(engine::Vec2 gridPosition, engine::Vec2 size) const override;
  // A count of cells, not world units.
  engine::Vec2 GetBoardSize() const override;
  engine::Vec2 GetTileSize() const override { return {1, 1}; }
  engine::Vec2 GetGridOrigin() const override { return origin_; }
  engine::Vec2Int GetGridSize() const override { return gridSize_; }

 private:
  engine::Vec2 origin_;
  float tileSize_;
  engine::Vec2Int gridSize_;
  engine::Vec2 spacing_;  // kept for callers; hexagons touch
};
