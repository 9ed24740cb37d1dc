/*
 * Ties the C++ classes of the map's views to the names under which the type registry finds them,
 * covering the bazaar, chapters, islands, map buildings and map progression. It holds no state of
 * its own: the registry passed in receives all the entries.
 */
#include "game/map/MapTypes.h"

#include "game/map/bazaar/BazaarViewModel.h"
#include "game/map/chapters/ChapterSceneElementBehaviour.h"
#include "game/map/chapters/ChapterTaskViewModel.h"
#include "game/map/chapters/ChapterViewModel.h"
#include "game/map/chapters/RenovationContextUIObject.h"
#include "game/map/islands/IslandContextUIObject.h"
#include "game/map/islands/IslandViewController.h"
#include "game/map/islands/IslandViewModel.h"
#include "game/map/map_buildings/MapBuildingContextUIObject.h"
#include "game/map/map_buildings/MapBuildingViewController.h"
#include "game/map/map_buildings/PremiumLandMapBuildingContextUIObject.h"
#include "game/map/map_buildings/PremiumLandMetaIslandView.h"
#include "game/map/map_progression/MapAreaContextUIObject.h"
#include "game/map/map_progression/MapAreaViewController.h"
#include "game/map/map_progression/MapProgressionViewModel.h"
#include "platform/engine/TypeRegistry.h"

// Each class appears twice, as the template argument and as a string, and the two are spelled
// alike. The compiler checks only the first, so a misspelt string still builds and leaves the
// class registered under the wrong name. When a class is renamed, change the string as well,
// together with the templates that use the old name. Entries stand in alphabetical order, which
// makes a missing or doubled one easy to spot.
void RegisterMapTypes(engine::TypeRegistry& registry) {
  registry.Register<BazaarNotificationViewModel>("BazaarNotificationViewModel");
  registry.Register<BazaarProductViewModel>("BazaarProductViewModel");
  registry.Register<BazaarViewModel>("BazaarViewModel");
  registry.Register<ChapterSceneElementBehaviour>("ChapterSceneElementBehaviour");
  registry.Register<ChapterTaskViewModel>("ChapterTaskViewModel");
  registry.Register<ChapterViewModel>("ChapterViewModel");
  registry.Register<IslandContextUIObject>("IslandContextUIObject");
  registry.Register<IslandViewController>("IslandViewController");
  registry.Register<IslandViewModel>("IslandViewModel");
  registry.Register<MapAreaContextUIObject>("MapAreaContextUIObject");
  registry.Register<MapAreaViewController>("MapAreaViewController");
  registry.Register<MapBuildingContextUIObject>("MapBuildingContextUIObject");
  registry.Register<MapBuildingStatusData>("MapBuildingStatusData");
  registry.Register<MapBuildingViewController>("MapBuildingViewController");
  registry.Register<MapProgressionViewModel>("MapProgressionViewModel");
  registry.Register<PremiumLandMapBuildingContextUIObject>("PremiumLandMapBuildingContextUIObject");
  registry.Register<PremiumLandMetaIslandView>("PremiumLandMetaIslandView");
  registry.Register<PremiumLandStatusData>("PremiumLandStatusData");
  registry.Register<RenovationContextUIObject>("RenovationContextUIObject");
}
