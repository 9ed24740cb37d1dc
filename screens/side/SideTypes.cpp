#include "platform/engine/TypeRegistry.h"
#include "screens/ScreenTypes.h"
#include "screens/side/DailyRewardToggleablePanelElement.h"
#include "screens/side/DroneToggleablePanelElement.h"
#include "screens/side/DungeonToggleablePanelElement.h"
#include "screens/side/FortuneWheelToggleablePanelElement.h"
#include "screens/side/OfferToggleablePanelElements.h"
#include "screens/side/TasksToggleablePanelElement.h"
#include "screens/side/ToggleablePanel.h"
#include "screens/tabs/TabGroup.h"
#include "screens/tabs/TasksTab.h"

void RegisterSideTypes(engine::TypeRegistry& registry) {
  registry.Register<ToggleablePanel>("ToggleablePanel");
  registry.Register<DailyRewardToggleablePanelElement>("DailyRewardToggleablePanelElement");
  registry.Register<DroneToggleablePanelElement>("DroneToggleablePanelElement");
  registry.Register<DungeonToggleablePanelElement>("DungeonToggleablePanelElement");
  registry.Register<FortuneWheelToggleablePanelElement>("FortuneWheelToggleablePanelElement");
  registry.Register<TasksToggleablePanelElement>("TasksToggleablePanelElement");
  registry.Register<ChainOffersToggleablePanelElement>("ChainOffersToggleablePanelElement");
  registry.Register<SpecialOffersToggleablePanelElement>("SpecialOffersToggleablePanelElement");
  registry.Register<SkinPacksToggleablePanelElement>("SkinPacksToggleablePanelElement");
  registry.Register<AirdropToggleablePanelElement>("AirdropToggleablePanelElement");
  registry.Register<RemoveAdsToggleablePanelElement>("RemoveAdsToggleablePanelElement");
  registry.Register<RadioStationToggleablePanelElement>("RadioStationToggleablePanelElement");
  registry.Register<TestToggleablePanelElement>("TestToggleablePanelElement");
  registry.Register<Tab>("Tab");
  registry.Register<TabGroup>("TabGroup");
  registry.Register<TasksTab>("TasksTab");
}
