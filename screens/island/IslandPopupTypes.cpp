#include "platform/engine/TypeRegistry.h"
#include "screens/ScreenTypes.h"
#include "screens/popups/BazaarPopup.h"
#include "screens/popups/ChapterPopups.h"
#include "screens/popups/ChapterTaskElements.h"
#include "screens/popups/DialoguePopup.h"
#include "screens/popups/DolphinGainPopup.h"
#include "screens/popups/DronePopup.h"
#include "screens/popups/FeaturePopups.h"
#include "screens/popups/IdleGainPopup.h"
#include "screens/popups/IslandLevelPopups.h"
#include "screens/popups/IslandLevelRewardsPopup.h"
#include "screens/popups/LandCratePopup.h"
#include "screens/popups/LevelUpPopup.h"
#include "screens/popups/MagicianPopup.h"
#include "screens/popups/MapBuildingInstantPopup.h"
#include "screens/popups/MapDiamondChestPopup.h"
#include "screens/popups/PlantViewModel.h"
#include "screens/popups/PlotsPopup.h"
#include "screens/popups/ProducerPopup.h"
#include "screens/popups/ProductionPopup.h"
#include "screens/popups/PuzzleAnimationPopup.h"
#include "screens/popups/RadioStationPopup.h"
#include "screens/popups/SeaCratePopup.h"
#include "screens/popups/SelectedIslandPopup.h"
#include "screens/popups/SurveyPopup.h"
#include "screens/popups/TasksPopup.h"
#include "screens/popups/TotemsPopup.h"
#include "screens/popups/UpgradePlantPopup.h"
#include "screens/popups/WarehousePopup.h"

void RegisterIslandPopupTypes(engine::TypeRegistry& registry) {
  registry.Register<PuzzleAnimationPopup>("PuzzleAnimationPopup");
  registry.Register<RadioStationPopup>("RadioStationPopup");
  registry.Register<IdleGainPopup>("IdleGainPopup");
  registry.Register<LandCratePopup>("LandCratePopup");
  registry.Register<DronePopup>("DronePopup");
  registry.Register<DolphinGainPopup>("DolphinGainPopup");
  registry.Register<SeaCratePopup>("SeaCratePopup");
  registry.Register<MapDiamondChestPopup>("MapDiamondChestPopup");
  registry.Register<MapBuildingInstantPopup>("MapBuildingInstantPopup");
  registry.Register<BazaarPopup>("BazaarPopup");
  registry.Register<PremiumLandPopup>("PremiumLandPopup");
  registry.Register<PremiumSeaPopup>("PremiumSeaPopup");
  registry.Register<CampUpgradePopup>("CampUpgradePopup");
  registry.Register<IslandLevelCompletedPopup>("IslandLevelCompletedPopup");
  registry.Register<IslandLevelRewardsPopup>("IslandLevelRewardsPopup");
  registry.Register<IslandLevelRewardViewModel>("IslandLevelRewardViewModel");
  registry.Register<IslandLevelUpPopup>("IslandLevelUpPopup");
  registry.Register<IslandLeavePopup>("IslandLeavePopup");
  registry.Register<LevelUpPopup>("LevelUpPopup");
  registry.Register<TotemsPopup>("TotemsPopup");
  registry.Register<TotemViewModel>("TotemViewModel");
  registry.Register<TotemAnimationController>("TotemAnimationController");
  registry.Register<SurveyPopup>("SurveyPopup");
  registry.Register<SelectedIslandPopup>("SelectedIslandPopup");
  registry.Register<MagicianPopup>("MagicianPopup");
  registry.Register<ProducerPopup>("ProducerPopup");
  registry.Register<ProductionPopup>("ProductionPopup");
  registry.Register<UpgradePlantPopup>("UpgradePlantPopup");
  registry.Register<WarehousePopup>("WarehousePopup");
  registry.Register<PlantViewModel>("PlantViewModel");
  registry.Register<PlotsPopup>("PlotsPopup");
  registry.Register<DialoguePopup>("DialoguePopup");
  registry.Register<DialogueBackground>("DialogueBackground");
  registry.Register<IntroDialogueBackground>("IntroDialogueBackground");
  registry.Register<ChapterTasksPopup>("ChapterTasksPopup");
  registry.Register<UIChapterTaskElement>("UIChapterTaskElement");
  registry.Register<UIRewardNode>("UIRewardNode");
  registry.Register<NewChapterPopup>("NewChapterPopup");
  registry.Register<TasksPopup>("TasksPopup");
}
