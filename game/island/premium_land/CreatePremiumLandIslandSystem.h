#pragma once

#include "platform/engine/Math.h"

class GameContext;

// The premium-land island. The system itself comes with its feature.
class CreatePremiumLandIslandSystem {
 public:
  // Above the main board: its x, and y past the board's top edge by 0.9;
  // the origin without a main board.
  static engine::Vec3 GetPosition(GameContext& game);
};
