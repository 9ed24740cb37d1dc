#pragma once

#include "platform/engine/Math.h"

// Converts between grid positions and world positions. `size` is an object's
// extent in cells; a grid position names its lowest cell (smallest x and y),
// a world position its centre.
class IObjectGridView {
 public:
  virtual ~IObjectGridView() = default;

  virtual engine::Vec2Int GetGridPosition(engine::Vec2 worldPosition, engine::Vec2 size) const = 0;
  virtual engine::Vec2 GetWorldPosition(engine::Vec2 gridPosition, engine::Vec2 size) const = 0;
  virtual engine::Vec2 GetBoardSize() const = 0;
  virtual engine::Vec2 GetTileSize() const = 0;
  virtual engine::Vec2 GetGridOrigin() const = 0;
  virtual engine::Vec2Int GetGridSize() const = 0;
};
