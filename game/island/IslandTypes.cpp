/*
 * Fills the type registry with the island's classes, each under a string key equal to its class
 * name, in one unconditional pass that keeps no state of its own.
 */
#include "game/island/IslandTypes.h"

#include "game/island/board/BoardTestViewController.h"
#include "game/island/board/BoardView.h"
#include "game/island/board/BoardViewModel.h"
#include "game/island/board/CharacterTorch.h"
#include "game/island/board/SeaViewController.h"
#include "game/island/boosters/BoostedSpawnTimePopup.h"
#include "game/island/boosters/BoosterViews.h"
#include "game/island/boosters/BoostersViewModel.h"
#include "game/island/boosters/ChargedBoosterViewModel.h"
#include "game/island/boosters/SpeedBoosterPopup.h"
#include "game/island/boosters/TimedBoosterViewModels.h"
#include "game/island/building_unlocks/BuildingUnlockViewModel.h"
#include "game/island/building_unlocks/CampViewController.h"
#include "game/island/building_unlocks/FarmUIView.h"
#include "game/island/building_unlocks/FeatureViewModel.h"
#include "game/island/dovrin_farm/FingerTrailView.h"
#include "game/island/golden_bush/GoldenBushPopup.h"
#include "game/island/golden_bush/GoldenBushViewModel.h"
#include "game/island/growth_speed_booster/GrowthSpeedBoosterViewModel.h"
#include "game/island/plants/BoardTileBaseView.h"
#include "game/island/plants/PlantUIView.h"
#include "game/island/plants/PlantView.h"
#include "game/island/premium_land/PremiumLandSpawnerContextUIObject.h"
#include "game/island/premium_sea/DolphinContextUIObject.h"
#include "game/island/premium_sea/DolphinViewController.h"
#include "game/island/production/IngredientViewModel.h"
#include "game/island/production/ProducerSlotViewModel.h"
#include "game/island/production/ProducerView.h"
#include "game/island/production/ProducerViewModel.h"
#include "game/island/production/ProductViewController.h"
#include "game/island/production/ProductViewModel.h"
#include "game/island/production/ProductionIntroTutorialHelper.h"
#include "game/island/production/ProductionViewModel.h"
#include "game/island/production/SimpleProducerViewModel.h"
#include "game/island/production_booster/ProductionBoosterNPCContextUIObject.h"
#include "game/island/production_booster/ProductionBoosterNPCViewController.h"
#include "game/island/production_booster/ProductionBoosterNPCViewModel.h"
#include "game/island/sea_crates/CollectingSeaCrateContextUIObject.h"
#include "game/island/sea_crates/SeaCrateBoosterPopup.h"
#include "game/island/sea_crates/SeaCrateBuildingViewModel.h"
#include "game/island/sea_crates/SeaCrateContextUIObject.h"
#include "game/island/sea_crates/SeaCrateViewController.h"
#include "platform/engine/TypeRegistry.h"

// A new island class needs both its header above and a line here. Leaving out the line does not
// break the build; the name is just not registered by this function.
void RegisterIslandTypes(engine::TypeRegistry& registry) {
  // The string and the template argument are independent, and the compiler does not compare them.
  // After renaming a class, the key stays as it was until it is edited too, and template files
  // that use the name have to agree with it.
  registry.Register<BoardTileBaseView>("BoardTileBaseView");
  registry.Register<FingerTrailView>("FingerTrailView");
  registry.Register<BoardView>("BoardView");
  registry.Register<BoardViewModel>("BoardViewModel");
  registry.Register<SeaViewController>("SeaViewController");
  registry.Register<CharacterTorch>("CharacterTorch");
  // Registered under no build condition, like the rest, so the name is known wherever this
  // function runs.
  registry.Register<BoardTestViewController>("BoardTestViewController");
  registry.Register<PlantUIView>("PlantUIView");
  registry.Register<PlantView>("PlantView");
  // Several booster classes, this one among them, have no header of their own name in the list
  // above; they are declared in headers that hold more than one class. Removing an include because
  // no class matches its name can therefore break these lines.
  registry.Register<SeedRainViewModel>("SeedRainViewModel");
  registry.Register<DoubleSeedViewModel>("DoubleSeedViewModel");
  registry.Register<GiantBoosterViewModel>("GiantBoosterViewModel");
  registry.Register<BoostersViewModel>("BoostersViewModel");
  registry.Register<SpeedBoosterPopup>("SpeedBoosterPopup");
  registry.Register<SeedRainPopup>("SeedRainPopup");
  registry.Register<BoostersPanel>("BoostersPanel");
  registry.Register<SpeedBoosterContextUIObject>("SpeedBoosterContextUIObject");
  registry.Register<SpeedBoosterNPCViewController>("SpeedBoosterNPCViewController");
  registry.Register<DoubleOrderGoldBoosterViewModel>("DoubleOrderGoldBoosterViewModel");
  registry.Register<SpeedBoosterViewModel>("SpeedBoosterViewModel");
  registry.Register<BoostedSpawnTimePopup>("BoostedSpawnTimePopup");
  registry.Register<BoostersInfoPopup>("BoostersInfoPopup");
  registry.Register<GrowthSpeedBoosterViewModel>("GrowthSpeedBoosterViewModel");
  registry.Register<BuildingUnlockViewModel>("BuildingUnlockViewModel");
  registry.Register<FeatureViewModel>("FeatureViewModel");
  registry.Register<CampViewController>("CampViewController");
  registry.Register<FarmUIView>("FarmUIView");
  registry.Register<GoldenBushPopup>("GoldenBushPopup");
  registry.Register<GoldenBushViewModel>("GoldenBushViewModel");
  // Has its own key beside GoldenBushViewModel, so a template picks between the two by the exact
  // name.
  registry.Register<SimpleGoldenBushViewModel>("SimpleGoldenBushViewModel");
  registry.Register<ProducerView>("ProducerView");
  // The producer, product and production names differ by a few letters. A key paired with the
  // wrong class here would still compile, so check both halves of the line when adding or moving
  // one.
  registry.Register<ProducerViewModel>("ProducerViewModel");
  registry.Register<ProducerSlotViewModel>("ProducerSlotViewModel");
  registry.Register<ProductionViewModel>("ProductionViewModel");
  registry.Register<SimpleProducerViewModel>("SimpleProducerViewModel");
  registry.Register<ProductViewModel>("ProductViewModel");
  registry.Register<IngredientViewModel>("IngredientViewModel");
  registry.Register<ProductViewController>("ProductViewController");
  registry.Register<ProductionIntroTutorialHelper>("ProductionIntroTutorialHelper");
  registry.Register<ProductionBoosterNPCViewModel>("ProductionBoosterNPCViewModel");
  registry.Register<ProductionBoosterNPCViewController>("ProductionBoosterNPCViewController");
  registry.Register<ProductionBoosterNPCContextUIObject>("ProductionBoosterNPCContextUIObject");
  registry.Register<PremiumLandSpawnerContextUIObject>("PremiumLandSpawnerContextUIObject");
  registry.Register<DolphinViewController>("DolphinViewController");
  registry.Register<DolphinContextUIObject>("DolphinContextUIObject");
  registry.Register<SeaCrateViewController>("SeaCrateViewController");
  registry.Register<SeaCrateContextUIObject>("SeaCrateContextUIObject");
  // A separate key from SeaCrateContextUIObject, although the one name contains the other.
  registry.Register<CollectingSeaCrateContextUIObject>("CollectingSeaCrateContextUIObject");
  registry.Register<SeaCrateBuildingViewModel>("SeaCrateBuildingViewModel");
  // Like some of the boosters, this class has no header of its own name above and relies on one of
  // the shared sea crate headers.
  registry.Register<SeaCrateBuildingBoostViewModel>("SeaCrateBuildingBoostViewModel");
  registry.Register<SeaCrateBoosterPopup>("SeaCrateBoosterPopup");
}
