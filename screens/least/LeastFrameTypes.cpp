#include "screens/least/LeastFrameTypes.h"

#include "game/island/boosters/BoostedSpawnTimePopupProperties.h"
#include "game/world/level/DiamondMinePopupProperties.h"
#include "platform/engine/TypeRegistry.h"
#include "screens/least/LeastPanel.h"
#include "screens/least/LeastPopup.h"
#include "screens/popups/BalloonPopupProperties.h"
#include "screens/popups/ChainOffersPopupProperties.h"
#include "screens/popups/CollectEventExchangePopupProperties.h"
#include "screens/popups/CollectEventStartedPopupProperties.h"
#include "screens/popups/CollectEventUpgradePopupProperties.h"
#include "screens/popups/DarkestDungeonQuitPopupProperties.h"
#include "screens/popups/DarkestDungeonTorchPopupProperties.h"
#include "screens/popups/DialoguePopupProperties.h"
#include "screens/popups/DungeonCompletedPopupProperties.h"
#include "screens/popups/DungeonEventEndedPopupProperties.h"
#include "screens/popups/DungeonFailedPopupProperties.h"
#include "screens/popups/EquipItemPopupProperties.h"
#include "screens/popups/FlashOfferPopupProperties.h"
#include "screens/popups/InGameEventEndPopupProperties.h"
#include "screens/popups/InGameEventInfoPopupProperties.h"
#include "screens/popups/InGameEventLevelUpPopupProperties.h"
#include "screens/popups/InGameEventTeaserPopupProperties.h"
#include "screens/popups/IslandLevelRewardsPopupProperties.h"
#include "screens/popups/IslandLevelUpPopupProperties.h"
#include "screens/popups/ItemMergeAnimationPopupProperties.h"
#include "screens/popups/ItemMergePopupProperties.h"
#include "screens/popups/ItemPopupProperties.h"
#include "screens/popups/ItemSalvagePopupProperties.h"
#include "screens/popups/LevelUpPopupProperties.h"
#include "screens/popups/MapBuildingInstantPopupProperties.h"
#include "screens/popups/MergeAllAnimationPopupProperties.h"
#include "screens/popups/MergeAllResultPopupProperties.h"
#include "screens/popups/MiniGamePopupProperties.h"
#include "screens/popups/OfferPopupProperties.h"
#include "screens/popups/PlinkoUndoPopupProperties.h"
#include "screens/popups/RecoverResultPopupProperties.h"
#include "screens/popups/RedeemCodeRewardsPopupProperties.h"
#include "screens/popups/SelectSavePopupProperties.h"
#include "screens/popups/SelectedIslandPopupProperties.h"
#include "screens/popups/SurveyPopupProperties.h"
#include "screens/popups/TotemsPopupProperties.h"
#include "screens/popups/TreasureMineQuitPopupProperties.h"
#include "screens/popups/TreasureMineRewardsPopupProperties.h"
#include "screens/popups/TreasureMineTokenPopupProperties.h"
#include "screens/popups/WorkerInfoPopupProperties.h"

void RegisterLeastFrames(engine::TypeRegistry& registry) {
  registry.Register<LeastPanel<UIPanelProperties>>("LeastPanel<UIPanelProperties>");
  registry.Register<LeastPopup<BalloonPopupProperties>>("LeastPopup<BalloonPopupProperties>");
  registry.Register<LeastPopup<BoostedSpawnTimePopupProperties>>("LeastPopup<BoostedSpawnTimePopupProperties>");
  registry.Register<LeastPopup<ChainOffersPopupProperties>>("LeastPopup<ChainOffersPopupProperties>");
  registry.Register<LeastPopup<CollectEventExchangePopupProperties>>("LeastPopup<CollectEventExchangePopupProperties>");
  registry.Register<LeastPopup<CollectEventStartedPopupProperties>>("LeastPopup<CollectEventStartedPopupProperties>");
  registry.Register<LeastPopup<CollectEventUpgradePopupProperties>>("LeastPopup<CollectEventUpgradePopupProperties>");
  registry.Register<LeastPopup<DarkestDungeonQuitPopupProperties>>("LeastPopup<DarkestDungeonQuitPopupProperties>");
  registry.Register<LeastPopup<DarkestDungeonTorchPopupProperties>>("LeastPopup<DarkestDungeonTorchPopupProperties>");
  registry.Register<LeastPopup<DialoguePopupProperties>>("LeastPopup<DialoguePopupProperties>");
  registry.Register<LeastPopup<DiamondMinePopupProperties>>("LeastPopup<DiamondMinePopupProperties>");
  registry.Register<LeastPopup<DungeonCompletedPopupProperties>>("LeastPopup<DungeonCompletedPopupProperties>");
  registry.Register<LeastPopup<DungeonEventEndedPopupProperties>>("LeastPopup<DungeonEventEndedPopupProperties>");
  registry.Register<LeastPopup<DungeonFailedPopupProperties>>("LeastPopup<DungeonFailedPopupProperties>");
  registry.Register<LeastPopup<EquipItemPopupProperties>>("LeastPopup<EquipItemPopupProperties>");
  registry.Register<LeastPopup<FlashOfferPopupProperties>>("LeastPopup<FlashOfferPopupProperties>");
  registry.Register<LeastPopup<InGameEventEndPopupProperties>>("LeastPopup<InGameEventEndPopupProperties>");
  registry.Register<LeastPopup<InGameEventInfoPopupProperties>>("LeastPopup<InGameEventInfoPopupProperties>");
  registry.Register<LeastPopup<InGameEventLevelUpPopupProperties>>("LeastPopup<InGameEventLevelUpPopupProperties>");
  registry.Register<LeastPopup<InGameEventTeaserPopupProperties>>("LeastPopup<InGameEventTeaserPopupProperties>");
  registry.Register<LeastPopup<IslandLevelRewardsPopupProperties>>("LeastPopup<IslandLevelRewardsPopupProperties>");
  registry.Register<LeastPopup<IslandLevelUpPopupProperties>>("LeastPopup<IslandLevelUpPopupProperties>");
  registry.Register<LeastPopup<ItemMergeAnimationPopupProperties>>("LeastPopup<ItemMergeAnimationPopupProperties>");
  registry.Register<LeastPopup<ItemMergePopupProperties>>("LeastPopup<ItemMergePopupProperties>");
  registry.Register<LeastPopup<ItemPopupProperties>>("LeastPopup<ItemPopupProperties>");
  registry.Register<LeastPopup<ItemSalvagePopupProperties>>("LeastPopup<ItemSalvagePopupProperties>");
  registry.Register<LeastPopup<LevelUpPopupProperties>>("LeastPopup<LevelUpPopupProperties>");
  registry.Register<LeastPopup<MapBuildingInstantPopupProperties>>("LeastPopup<MapBuildingInstantPopupProperties>");
  registry.Register<LeastPopup<MergeAllAnimationPopupProperties>>("LeastPopup<MergeAllAnimationPopupProperties>");
  registry.Register<LeastPopup<MergeAllResultPopupProperties>>("LeastPopup<MergeAllResultPopupProperties>");
  registry.Register<LeastPopup<MiniGamePopupProperties>>("LeastPopup<MiniGamePopupProperties>");
  registry.Register<LeastPopup<OfferPopupProperties>>("LeastPopup<OfferPopupProperties>");
  registry.Register<LeastPopup<PlinkoUndoPopupProperties>>("LeastPopup<PlinkoUndoPopupProperties>");
  registry.Register<LeastPopup<RecoverResultPopupProperties>>("LeastPopup<RecoverResultPopupProperties>");
  registry.Register<LeastPopup<RedeemCodeRewardsPopupProperties>>("LeastPopup<RedeemCodeRewardsPopupProperties>");
  registry.Register<LeastPopup<SelectSavePopupProperties>>("LeastPopup<SelectSavePopupProperties>");
  registry.Register<LeastPopup<SelectedIslandPopupProperties>>("LeastPopup<SelectedIslandPopupProperties>");
  registry.Register<LeastPopup<SurveyPopupProperties>>("LeastPopup<SurveyPopupProperties>");
  registry.Register<LeastPopup<TotemsPopupProperties>>("LeastPopup<TotemsPopupProperties>");
  registry.Register<LeastPopup<TreasureMineQuitPopupProperties>>("LeastPopup<TreasureMineQuitPopupProperties>");
  registry.Register<LeastPopup<TreasureMineRewardsPopupProperties>>("LeastPopup<TreasureMineRewardsPopupProperties>");
  registry.Register<LeastPopup<TreasureMineTokenPopupProperties>>("LeastPopup<TreasureMineTokenPopupProperties>");
  registry.Register<LeastPopup<WorkerInfoPopupProperties>>("LeastPopup<WorkerInfoPopupProperties>");
  registry.Register<LeastPopup<UIPopupProperties>>("LeastPopup<UIPopupProperties>");
}
