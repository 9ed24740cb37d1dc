#include "game/island/IslandTypes.h"

#include "game/island/building_unlocks/BuildingUnlockViewModel.h"
#include "game/island/building_unlocks/CampViewController.h"
#include "game/island/building_unlocks/FarmUIView.h"
#include "game/island/building_unlocks/FeatureViewModel.h"
#include "game/island/plants/BoardTileBaseView.h"
#include "platform/engine/TypeRegistry.h"

void RegisterIslandTypes(engine::TypeRegistry& registry) {
  registry.Register<BoardTileBaseView>("BoardTileBaseView");
  registry.Register<BuildingUnlockViewModel>("BuildingUnlockViewModel");
  registry.Register<FeatureViewModel>("FeatureViewModel");
  registry.Register<CampViewController>("CampViewController");
  registry.Register<FarmUIView>("FarmUIView");
}
