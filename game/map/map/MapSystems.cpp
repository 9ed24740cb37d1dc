/*
 * Assembles the world map's feature: the constructor makes each system, gives it the same contexts
 * and hands its ownership to the feature. No system is given a pointer to another here, so what
 * they have in common is the state in those contexts. The sequence of Add calls is the order the
 * header speaks of, so a new system belongs beside its own group, not simply at the end.
 */
#include "game/map/map/MapSystems.h"

#include <memory>

#include "game/map/bazaar/BazaarSystems.h"
#include "game/map/islands/IslandSystems.h"
#include "game/map/map/EnteredMapGameStateSystem.h"
#include "game/map/map/MapDiamondChestSystem.h"
#include "game/map/map/MapGameStateSystems.h"
#include "game/map/map_buildings/MapBuildingSystems.h"
#include "game/map/map_progression/UnlockMapAreaSystem.h"
#include "game/map/map_progression/UnlockableMapAreaSystem.h"

MapSystems::MapSystems(Contexts& contexts) : Feature("MapSystems") {
  // The four state systems follow a visit to the map from entering to exited, and stand ahead of
  // the features.
  Add(std::make_unique<EnteringMapGameStateSystem>(contexts));
  Add(std::make_unique<EnteredMapGameStateSystem>(contexts));
  Add(std::make_unique<ExitingMapGameStateSystem>(contexts));
  Add(std::make_unique<ExitedMapGameStateSystem>(contexts));
  Add(std::make_unique<TapOnIslandSystem>(contexts));
  Add(std::make_unique<IslandLevelGoalSystem>(contexts));
  Add(std::make_unique<ClaimLevelRewardsSystem>(contexts));
  Add(std::make_unique<IslandCooldownSystem>(contexts));
  Add(std::make_unique<InitializeBazaarSystem>(contexts));
  Add(std::make_unique<RefreshBazaarSystem>(contexts));
  Add(std::make_unique<PurchaseBazaarProductSystem>(contexts));
  Add(std::make_unique<MapDiamondChestSystem>(contexts));
  Add(std::make_unique<UnlockMapAreaSystem>(contexts));
  Add(std::make_unique<UnlockableMapAreaSystem>(contexts));
  Add(std::make_unique<ReadyToBuildSystem>(contexts));
  Add(std::make_unique<TapToBuildMapBuildingSystem>(contexts));
  Add(std::make_unique<InitializeMapBuildingSystem>(contexts));
  Add(std::make_unique<MapBuildingInProgressSystem>(contexts));
  Add(std::make_unique<TapToMapBuildingSystem>(contexts));
  Add(std::make_unique<TapToCompleteMapBuildingSystem>(contexts));
}
