#pragma once

class GameEntity;

// Land crates. The system itself comes with its feature.
class SpawnLandCrateSystem {
 public:
  // Gives a crate its view, nearby shape and widget; for now it stays as restored.
  static void InitializeCrate(GameEntity& crate) { (void)crate; }
};
