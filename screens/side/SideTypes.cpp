/*
 * Enters the side panel, its buttons and the tab types into the engine's type registry, each under
 * a string equal to its class name. It is one flat function with no conditions, so every call
 * registers the whole set in the registry it is given.
 */
#include "platform/engine/TypeRegistry.h"
#include "screens/ScreenTypes.h"
#include "screens/side/DailyRewardToggleablePanelElement.h"
#include "screens/side/DroneToggleablePanelElement.h"
#include "screens/side/DungeonToggleablePanelElement.h"
#include "screens/side/EventToggleablePanelElements.h"
#include "screens/side/FeatureToggleablePanelElements.h"
#include "screens/side/FortuneWheelToggleablePanelElement.h"
#include "screens/side/OfferToggleablePanelElements.h"
#include "screens/side/PassToggleablePanelElements.h"
#include "screens/side/TasksToggleablePanelElement.h"
#include "screens/side/ToggleablePanel.h"
#include "screens/tabs/TabGroup.h"
#include "screens/tasks/TasksTab.h"

// The compiler does not compare the string with the template argument: a misspelt name or a
// swapped pair still builds, and renaming a class leaves its string as it was. A new button needs
// its header included above and its own line here.
void RegisterSideTypes(engine::TypeRegistry& registry) {
  registry.Register<ToggleablePanel>("ToggleablePanel");
  registry.Register<BackpackToggleablePanelElement>("BackpackToggleablePanelElement");
  registry.Register<BazaarToggleablePanelElement>("BazaarToggleablePanelElement");
  registry.Register<DailyRewardToggleablePanelElement>("DailyRewardToggleablePanelElement");
  registry.Register<DarkestDungeonEventToggleablePanelElement>("DarkestDungeonEventToggleablePanelElement");
  registry.Register<DovrinFarmEventToggleablePanelElement>("DovrinFarmEventToggleablePanelElement");
  registry.Register<DroneToggleablePanelElement>("DroneToggleablePanelElement");
  registry.Register<DungeonToggleablePanelElement>("DungeonToggleablePanelElement");
  registry.Register<DungeonEventToggleablePanelElement>("DungeonEventToggleablePanelElement");
  registry.Register<ExitEventToggleablePanelElement>("ExitEventToggleablePanelElement");
  registry.Register<FortuneWheelToggleablePanelElement>("FortuneWheelToggleablePanelElement");
  registry.Register<IslandFundToggleablePanelElement>("IslandFundToggleablePanelElement");
  registry.Register<SeasonPassToggleablePanelElement>("SeasonPassToggleablePanelElement");
  registry.Register<IslandPassToggleablePanelElement>("IslandPassToggleablePanelElement");
  registry.Register<InGameEventsToggleablePanelElement>("InGameEventsToggleablePanelElement");
  registry.Register<PlinkoEventToggleablePanelElement>("PlinkoEventToggleablePanelElement");
  registry.Register<RoadBoardEventToggleablePanelElement>("RoadBoardEventToggleablePanelElement");
  registry.Register<TasksToggleablePanelElement>("TasksToggleablePanelElement");
  // One entry serves every chain offer, because the offer is picked by the element's `type` string
  // and not by a class of its own. Two buttons with different `type` values share this
  // registration.
  registry.Register<ChainOffersToggleablePanelElement>("ChainOffersToggleablePanelElement");
  registry.Register<SpecialOffersToggleablePanelElement>("SpecialOffersToggleablePanelElement");
  registry.Register<SkinPacksToggleablePanelElement>("SkinPacksToggleablePanelElement");
  registry.Register<AirdropToggleablePanelElement>("AirdropToggleablePanelElement");
  registry.Register<RemoveAdsToggleablePanelElement>("RemoveAdsToggleablePanelElement");
  // Registered like the others although the button never shows, so its name is still known to the
  // registry.
  registry.Register<RadioStationToggleablePanelElement>("RadioStationToggleablePanelElement");
  registry.Register<TestToggleablePanelElement>("TestToggleablePanelElement");
  registry.Register<TreasureMineEventToggleablePanelElement>("TreasureMineEventToggleablePanelElement");
  // These last three are tab types, not buttons of the side column, but they are registered in the
  // same call.
  registry.Register<Tab>("Tab");
  registry.Register<TabGroup>("TabGroup");
  registry.Register<TasksTab>("TasksTab");
}
