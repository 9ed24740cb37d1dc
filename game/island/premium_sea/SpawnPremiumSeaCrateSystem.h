#pragma once

class GameEntity;

// Premium sea crates. The system itself comes with its feature.
class SpawnPremiumSeaCrateSystem {
 public:
  // Gives a crate its view, nearby shape and widget; for now it stays as restored.
  static void InitializeCrate(GameEntity& crate) { (void)crate; }
};
