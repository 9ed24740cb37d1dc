/*
 * Hands the type registry one entry for each popup, row view model and helper element used by the
 * island, map, dialogue, invite and task screens. The single function runs straight down and keeps
 * no state: each call pairs a C++ type with a string that spells the same class name. The long
 * include list serves those template arguments, since the calls need the types declared. No popup
 * is created or shown here; the registry belongs to the caller and is only passed in by reference.
 */
#include "platform/engine/TypeRegistry.h"
#include "screens/ScreenTypes.h"
#include "screens/island/DolphinGainPopup.h"
#include "screens/island/IdleGainPopup.h"
#include "screens/island/IslandLevelPopups.h"
#include "screens/island/IslandLevelRewardsPopup.h"
#include "screens/island/PlantViewModel.h"
#include "screens/island/PlotsPopup.h"
#include "screens/island/ProducerPopup.h"
#include "screens/island/ProductionPopup.h"
#include "screens/island/SeaCratePopup.h"
#include "screens/island/TotemsPopup.h"
#include "screens/island/UpgradePlantPopup.h"
#include "screens/island/WarehousePopup.h"
#include "screens/map/BazaarPopup.h"
#include "screens/map/ChapterPopups.h"
#include "screens/map/ChapterTaskElements.h"
#include "screens/map/MapBuildingInstantPopup.h"
#include "screens/map/MapDiamondChestPopup.h"
#include "screens/map/PuzzleAnimationPopup.h"
#include "screens/map/SelectedIslandPopup.h"
#include "screens/popups/DialoguePopup.h"
#include "screens/popups/DiscordPopup.h"
#include "screens/popups/FeaturePopups.h"
#include "screens/popups/InvitePopup.h"
#include "screens/popups/InviteRewardViewModel.h"
#include "screens/popups/InviteViewModel.h"
#include "screens/popups/LevelUpPopup.h"
#include "screens/popups/RedeemCodeRewardsPopup.h"
#include "screens/popups/SurveyPopup.h"
#include "screens/tasks/TasksPopup.h"
#include "screens/world/DronePopup.h"
#include "screens/world/LandCratePopup.h"
#include "screens/world/MagicianPopup.h"
#include "screens/world/RadioStationPopup.h"

// The compiler checks the template argument but not the string, so the two must be changed
// together: renaming the class PlotsPopup would force an edit of the template argument and leave
// the text "PlotsPopup" as it was. Each type and each string occurs once, and a new entry should
// keep that. No call uses the result of an earlier one.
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
  // A row type gets its own entry beside its popup: the call above names only the popup, and
  // nothing in it mentions the row class that is handed an IslandLevelRewardTuple.
  registry.Register<IslandLevelRewardViewModel>("IslandLevelRewardViewModel");
  registry.Register<IslandLevelUpPopup>("IslandLevelUpPopup");
  registry.Register<IslandLeavePopup>("IslandLeavePopup");
  registry.Register<LevelUpPopup>("LevelUpPopup");
  registry.Register<TotemsPopup>("TotemsPopup");
  registry.Register<TotemViewModel>("TotemViewModel");
  registry.Register<TotemAnimationController>("TotemAnimationController");
  registry.Register<SurveyPopup>("SurveyPopup");
  registry.Register<DiscordPopup>("DiscordPopup");
  registry.Register<RedeemCodeRewardsPopup>("RedeemCodeRewardsPopup");
  registry.Register<SelectedIslandPopup>("SelectedIslandPopup");
  registry.Register<MagicianPopup>("MagicianPopup");
  registry.Register<ProducerPopup>("ProducerPopup");
  registry.Register<ProductionPopup>("ProductionPopup");
  registry.Register<UpgradePlantPopup>("UpgradePlantPopup");
  registry.Register<WarehousePopup>("WarehousePopup");
  registry.Register<PlantViewModel>("PlantViewModel");
  registry.Register<PlotsPopup>("PlotsPopup");
  registry.Register<DialoguePopup>("DialoguePopup");
  // The two dialogue backgrounds are separate types, so each is entered under its own name in
  // addition to the popup.
  registry.Register<DialogueBackground>("DialogueBackground");
  registry.Register<IntroDialogueBackground>("IntroDialogueBackground");
  registry.Register<ChapterTasksPopup>("ChapterTasksPopup");
  registry.Register<UIChapterTaskElement>("UIChapterTaskElement");
  registry.Register<UIRewardNode>("UIRewardNode");
  registry.Register<NewChapterPopup>("NewChapterPopup");
  registry.Register<TasksPopup>("TasksPopup");
  registry.Register<InvitePopup>("InvitePopup");
  registry.Register<InviteViewModel>("InviteViewModel");
  registry.Register<InviteRewardViewModel>("InviteRewardViewModel");
}
