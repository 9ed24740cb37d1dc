#include "screens/ScreenTypes.h"

#include "game/combat/items/ItemViewModel.h"
#include "game/shop/rewarded_video/RewardedVideoViewModel.h"
#include "game/shop/shop/CurrencyShopProductViewModel.h"
#include "game/shop/shop/ShopCategoryViewModel.h"
#include "game/shop/shop/ShopProductViewModel.h"
#include "game/shop/shop/ShopViewModel.h"
#include "game/shop/shop/TimedShopProductViewModel.h"
#include "game/shop/store/IAPViewModel.h"
#include "game/world/orders/CustomerViewModel.h"
#include "game/world/orders/OrderRequirementViewModel.h"
#include "game/world/orders/OrderViewModel.h"
#include "game/world/orders/WorkerLevelEffectViewModel.h"
#include "game/world/orders/WorkerViewModel.h"
#include "platform/engine/TypeRegistry.h"
#include "screens/hud/CurrencyViewModel.h"
#include "screens/hud/EnergyViewModel.h"
#include "screens/hud/HudViewModels.h"
#include "screens/hud/PlayerLevelViewModel.h"
#include "screens/hud/TutorialStateViewModel.h"
#include "screens/meta/NavigationTab.h"
#include "screens/panels/CenterPanel.h"
#include "screens/panels/ChapterReviewBottomPanel.h"
#include "screens/panels/CurrencyPanel.h"
#include "screens/panels/IslandLevelPanel.h"
#include "screens/panels/JoystickPanel.h"
#include "screens/panels/LayoutPanels.h"
#include "screens/panels/LevelBottomPanel.h"
#include "screens/panels/OrdersPanel.h"
#include "screens/panels/UIOrderAnimation.h"
#include "screens/popups/AfterAdsPopup.h"
#include "screens/popups/ConfirmationPopup.h"
#include "screens/popups/DolphinGainPopup.h"
#include "screens/popups/DronePopup.h"
#include "screens/popups/EnergyPopup.h"
#include "screens/popups/EventRewardPopup.h"
#include "screens/popups/FeatureUnlockPopup.h"
#include "screens/popups/GenericPopup.h"
#include "screens/popups/HeroBotPopup.h"
#include "screens/popups/HeroUpgradesPopup.h"
#include "screens/popups/IdleGainPopup.h"
#include "screens/popups/InGameMessagePopup.h"
#include "screens/popups/LandCratePopup.h"
#include "screens/popups/LevelPausePopup.h"
#include "screens/popups/LevelPopups.h"
#include "screens/popups/MagicianPopup.h"
#include "screens/popups/MapDiamondChestPopup.h"
#include "screens/popups/PlantViewModel.h"
#include "screens/popups/PlotsPopup.h"
#include "screens/popups/ProducerPopup.h"
#include "screens/popups/ProductionPopup.h"
#include "screens/popups/PuzzleAnimationPopup.h"
#include "screens/popups/RadioStationPopup.h"
#include "screens/popups/RewardPopup.h"
#include "screens/popups/RewardedConfirmationPopup.h"
#include "screens/popups/SeaCratePopup.h"
#include "screens/popups/ShopConfirmationPopup.h"
#include "screens/popups/ShopPopup.h"
#include "screens/popups/ShopPurchasingPopup.h"
#include "screens/popups/UpgradePlantPopup.h"
#include "screens/popups/WarehousePopup.h"
#include "screens/side/DroneToggleablePanelElement.h"
#include "screens/side/ToggleablePanel.h"
#include "screens/tabs/TabGroup.h"
#include "screens/tabs/TasksTab.h"
#include "screens/widgets/DraggableChatButton.h"
#include "screens/widgets/GoldenTVTooltip.h"
#include "screens/widgets/PointerListener.h"

void RegisterScreenTypes(engine::TypeRegistry& registry) {
  registry.Register<CurrencyViewModel>("CurrencyViewModel");
  registry.Register<EnergyViewModel>("EnergyViewModel");
  registry.Register<PlayerLevelViewModel>("PlayerLevelViewModel");
  registry.Register<ChaptersViewModel>("ChaptersViewModel");
  registry.Register<SpriteViewModel>("SpriteViewModel");
  registry.Register<TutorialStateViewModel>("TutorialStateViewModel");
  // The UI kit's meta screen and reward views that name feature and screen types.
  registry.Register<NavigationTab>("NavigationTab");
  registry.Register<ShopViewModel>("ShopViewModel");
  registry.Register<ShopCategoryViewModel>("ShopCategoryViewModel");
  registry.Register<ShopProductViewModel>("ShopProductViewModel");
  registry.Register<TimedShopProductViewModel>("TimedShopProductViewModel");
  registry.Register<CurrencyShopProductViewModel>("CurrencyShopProductViewModel");
  registry.Register<IAPViewModel>("IAPViewModel");
  registry.Register<CurrencyShopProductElementViewModel>("CurrencyShopProductElementViewModel");
  registry.Register<ItemViewModel>("ItemViewModel");
  registry.Register<RewardPopup>("RewardPopup");
  registry.Register<CurrencyPanel>("CurrencyPanel");
  registry.Register<LevelBottomPanel>("LevelBottomPanel");
  registry.Register<CenterPanel>("CenterPanel");
  registry.Register<JoystickPanel>("JoystickPanel");
  registry.Register<IslandLevelPanel>("IslandLevelPanel");
  registry.Register<IslandProgressionViewModel>("IslandProgressionViewModel");
  registry.Register<ChapterReviewBottomPanel>("ChapterReviewBottomPanel");
  registry.Register<MapPanel>("MapPanel");
  registry.Register<MainScreenPanel>("MainScreenPanel");
  registry.Register<LevelTopPanel>("LevelTopPanel");
  registry.Register<LevelProgressionPanel>("LevelProgressionPanel");
  registry.Register<WorldProgressionPanel>("WorldProgressionPanel");
  registry.Register<GoldenTVTooltip>("GoldenTVTooltip");
  registry.Register<DraggableChatButton>("DraggableChatButton");
  registry.Register<GenericPopup>("GenericPopup");
  registry.Register<ConfirmationPopup>("ConfirmationPopup");
  registry.Register<HeroBotPopup>("HeroBotPopup");
  registry.Register<HeroUpgradesPopup>("HeroUpgradesPopup");
  registry.Register<RewardedConfirmationPopup>("RewardedConfirmationPopup");
  registry.Register<ShopConfirmationPopup>("ShopConfirmationPopup");
  registry.Register<ShopPopup>("ShopPopup");
  registry.Register<ShopPurchasingPopup>("ShopPurchasingPopup");
  registry.Register<AfterAdsPopup>("AfterAdsPopup");
  registry.Register<InGameMessagePopup>("InGameMessagePopup");
  registry.Register<FeatureUnlockPopup>("FeatureUnlockPopup");
  registry.Register<EnergyPopup>("EnergyPopup");
  registry.Register<EventRewardPopup>("EventRewardPopup");
  registry.Register<PuzzleAnimationPopup>("PuzzleAnimationPopup");
  registry.Register<RadioStationPopup>("RadioStationPopup");
  registry.Register<IdleGainPopup>("IdleGainPopup");
  registry.Register<LandCratePopup>("LandCratePopup");
  registry.Register<DronePopup>("DronePopup");
  registry.Register<DolphinGainPopup>("DolphinGainPopup");
  registry.Register<SeaCratePopup>("SeaCratePopup");
  registry.Register<MapDiamondChestPopup>("MapDiamondChestPopup");
  registry.Register<MagicianPopup>("MagicianPopup");
  registry.Register<ProducerPopup>("ProducerPopup");
  registry.Register<ProductionPopup>("ProductionPopup");
  registry.Register<UpgradePlantPopup>("UpgradePlantPopup");
  registry.Register<WarehousePopup>("WarehousePopup");
  registry.Register<PlantViewModel>("PlantViewModel");
  registry.Register<PlotsPopup>("PlotsPopup");
  registry.Register<PointerListener>("PointerListener");
  registry.Register<LevelPausePopup>("LevelPausePopup");
  registry.Register<LevelCompletePopup>("LevelCompletePopup");
  registry.Register<LevelEndPopup>("LevelEndPopup");
  registry.Register<LevelFailedPopup>("LevelFailedPopup");
  registry.Register<PreLevelPopup>("PreLevelPopup");
  registry.Register<OrdersPanel>("OrdersPanel");
  registry.Register<UIOrderAnimation>("UIOrderAnimation");
  registry.Register<OrderViewModel>("OrderViewModel");
  registry.Register<RewardedVideoViewModel>("RewardedVideoViewModel");
  registry.Register<OrderRequirementViewModel>("OrderRequirementViewModel");
  registry.Register<CustomerViewModel>("CustomerViewModel");
  registry.Register<WorkerLevelEffectViewModel>("WorkerLevelEffectViewModel");
  registry.Register<WorkerViewModel>("WorkerViewModel");
  registry.Register<ToggleablePanel>("ToggleablePanel");
  registry.Register<DroneToggleablePanelElement>("DroneToggleablePanelElement");
  registry.Register<Tab>("Tab");
  registry.Register<TabGroup>("TabGroup");
  registry.Register<TasksTab>("TasksTab");
}
