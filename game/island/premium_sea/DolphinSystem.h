#pragma once

class GameEntity;

// The dolphin. The system itself comes with its feature.
class DolphinSystem {
 public:
  // Completes an entity that has its Dolphin; for now it stays as it is.
  static void InitDolphin(GameEntity& dolphin) { (void)dolphin; }
};
