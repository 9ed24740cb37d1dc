#include "game/island/building_unlocks/IslandLevelUpPopupProperties.h"
#include "game/island/building_unlocks/TotemsPopupProperties.h"
#include "game/map/islands/IslandLevelRewardsPopupProperties.h"
#include "game/map/islands/SelectedIslandPopupProperties.h"
#include "game/map/map_buildings/MapBuildingInstantPopupProperties.h"
#include "platform/engine/TypeRegistry.h"
#include "screens/least/LeastFrameTypes.h"
#include "screens/least/LeastPopup.h"
#include "screens/popups/DialoguePopupProperties.h"
#include "ui/popups/LevelUpPopupProperties.h"

void RegisterLeastIslandFrames(engine::TypeRegistry& registry) {
  registry.Register<LeastPopup<DialoguePopupProperties>>("LeastPopup<DialoguePopupProperties>");
  registry.Register<LeastPopup<IslandLevelRewardsPopupProperties>>("LeastPopup<IslandLevelRewardsPopupProperties>");
  registry.Register<LeastPopup<IslandLevelUpPopupProperties>>("LeastPopup<IslandLevelUpPopupProperties>");
  registry.Register<LeastPopup<LevelUpPopupProperties>>("LeastPopup<LevelUpPopupProperties>");
  registry.Register<LeastPopup<MapBuildingInstantPopupProperties>>("LeastPopup<MapBuildingInstantPopupProperties>");
  registry.Register<LeastPopup<SelectedIslandPopupProperties>>("LeastPopup<SelectedIslandPopupProperties>");
  registry.Register<LeastPopup<TotemsPopupProperties>>("LeastPopup<TotemsPopupProperties>");
}
