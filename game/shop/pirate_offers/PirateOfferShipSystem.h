#pragma once

#include "platform/engine/Math.h"

class GameContext;

// The pirate-offer ship. Only its berth beside the main board is worked out
// so far; the ship itself is not sailed yet.
class PirateOfferShipSystem {
 public:
  // The main board's position plus (board size + (0.5, 0.5)) scaled by
  // `corner`, component-wise; the origin without a main board.
  static engine::Vec2 GetPosition(GameContext& game, engine::Vec2Int corner);
  // Where the ship lies at anchor: right of the board's right edge.
  static engine::Vec2 GetPiratePosition(GameContext& game);
};
