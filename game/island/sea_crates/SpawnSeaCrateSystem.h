#pragma once

#include "game/world/level/PendingLevelSystems.h"

class GameEntity;

// Sea crates. As a level system it is still empty.
class SpawnSeaCrateSystem final : public PendingLevelSystem {
 public:
  explicit SpawnSeaCrateSystem(Contexts&) {}

  // Gives a crate its view, nearby shape and widget; the crate views come
  // with the feature, so for now the crate stays as restored.
  static void InitializeCrate(GameEntity& crate) { (void)crate; }
};
