/*
 * Adds the land crate systems to the feature as unlock, spawn, collect, all built on the same
 * contexts.
 */
#include "game/world/land_crates/LandCrateSystems.h"

#include <memory>

#include "game/world/land_crates/CollectLandCrateSystem.h"
#include "game/world/land_crates/SpawnLandCrateSystem.h"
#include "game/world/land_crates/UnlockLandCrateSystem.h"

LandCrateSystems::LandCrateSystems(Contexts& contexts) {
  Add(std::make_unique<UnlockLandCrateSystem>(contexts));
  Add(std::make_unique<SpawnLandCrateSystem>(contexts));
  Add(std::make_unique<CollectLandCrateSystem>(contexts));
}
