#pragma once

#include "platform/entities/ISystem.h"

class Contexts;

// The map systems whose features are not built yet, each an empty system
// under its final name so the map's system list keeps its order. A feature
// that lands deletes its line here.
class PendingMapSystem : public entities::ISystem {};

#define ISLES_PENDING_MAP_SYSTEM(Name)         \
  class Name final : public PendingMapSystem { \
   public:                                     \
    explicit Name(Contexts&) {}                \
  }

ISLES_PENDING_MAP_SYSTEM(InitializeBazaarSystem);
ISLES_PENDING_MAP_SYSTEM(RefreshBazaarSystem);
ISLES_PENDING_MAP_SYSTEM(PurchaseBazaarProductSystem);
ISLES_PENDING_MAP_SYSTEM(ReadyToBuildSystem);
ISLES_PENDING_MAP_SYSTEM(TapToBuildMapBuildingSystem);
ISLES_PENDING_MAP_SYSTEM(InitializeMapBuildingSystem);
ISLES_PENDING_MAP_SYSTEM(MapBuildingInProgressSystem);
ISLES_PENDING_MAP_SYSTEM(TapToMapBuildingSystem);
ISLES_PENDING_MAP_SYSTEM(TapToCompleteMapBuildingSystem);
