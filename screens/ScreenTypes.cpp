#include "screens/ScreenTypes.h"

#include "game/world/orders/OrderViewModel.h"
#include "platform/engine/TypeRegistry.h"
#include "screens/panels/OrdersPanel.h"
#include "screens/panels/UIOrderAnimation.h"
#include "screens/popups/ConfirmationPopup.h"
#include "screens/popups/EnergyPopup.h"
#include "screens/popups/EventRewardPopup.h"
#include "screens/popups/FeatureUnlockPopup.h"
#include "screens/popups/GenericPopup.h"
#include "screens/popups/InGameMessagePopup.h"
#include "screens/popups/LevelPausePopup.h"
#include "screens/popups/LevelPopups.h"
#include "screens/popups/PuzzleAnimationPopup.h"
#include "screens/popups/RadioStationPopup.h"
#include "screens/popups/RewardedConfirmationPopup.h"
#include "screens/side/ToggleablePanel.h"
#include "screens/tabs/TabGroup.h"
#include "screens/tabs/TasksTab.h"
#include "ui/rewards/RewardViewModel.h"

void RegisterScreenTypes(engine::TypeRegistry& registry) {
  registry.Register<GenericPopup>("GenericPopup");
  registry.Register<ConfirmationPopup>("ConfirmationPopup");
  registry.Register<RewardedConfirmationPopup>("RewardedConfirmationPopup");
  registry.Register<InGameMessagePopup>("InGameMessagePopup");
  registry.Register<FeatureUnlockPopup>("FeatureUnlockPopup");
  registry.Register<EnergyPopup>("EnergyPopup");
  registry.Register<EventRewardPopup>("EventRewardPopup");
  registry.Register<PuzzleAnimationPopup>("PuzzleAnimationPopup");
  registry.Register<RadioStationPopup>("RadioStationPopup");
  registry.Register<LevelPausePopup>("LevelPausePopup");
  registry.Register<LevelCompletePopup>("LevelCompletePopup");
  registry.Register<LevelEndPopup>("LevelEndPopup");
  registry.Register<LevelFailedPopup>("LevelFailedPopup");
  registry.Register<PreLevelPopup>("PreLevelPopup");
  registry.Register<OrdersPanel>("OrdersPanel");
  registry.Register<UIOrderAnimation>("UIOrderAnimation");
  registry.Register<OrderViewModel>("OrderViewModel");
  registry.Register<ToggleablePanel>("ToggleablePanel");
  registry.Register<Tab>("Tab");
  registry.Register<TabGroup>("TabGroup");
  registry.Register<TasksTab>("TasksTab");
  // The reward cell, which the event reward popup shows.
  registry.Register<RewardViewModel>("RewardViewModel");
}
