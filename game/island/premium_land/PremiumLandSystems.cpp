/*
 * Assembles the premium land feature by handing ownership of its systems to Add, all built on the
 * same contexts.
 */
#include "game/island/premium_land/PremiumLandSystems.h"

#include <memory>

#include "game/island/premium_land/CreatePremiumLandIslandSystem.h"
#include "game/island/premium_land/CreatePremiumLandSpawnersSystem.h"
#include "game/island/premium_land/DestroyPremiumLandIslandSystem.h"
#include "game/island/premium_land/InteractPremiumLandIslandSystem.h"
#include "game/island/premium_land/PremiumLandPlantSpaceSystem.h"
#include "game/island/premium_land/PremiumLandSpawningSystem.h"
#include "game/island/premium_land/RepositionPremiumLandIslandSystem.h"

PremiumLandSystems::PremiumLandSystems(Contexts& contexts) {
  Add(std::make_unique<PremiumLandPlantSpaceSystem>(contexts));
  Add(std::make_unique<CreatePremiumLandIslandSystem>(contexts));
  // Added ahead of PremiumLandSpawningSystem, which looks up a spawner entity by id for the start
  // position of its objects and computes that position from the config when it finds none.
  Add(std::make_unique<CreatePremiumLandSpawnersSystem>(contexts));
  Add(std::make_unique<RepositionPremiumLandIslandSystem>(contexts));
  Add(std::make_unique<DestroyPremiumLandIslandSystem>(contexts));
  Add(std::make_unique<InteractPremiumLandIslandSystem>(contexts));
  Add(std::make_unique<PremiumLandSpawningSystem>(contexts));
}
