/*
 * Fills the type registry with the panels and view models of the screens, pairing each C++ type
 * with a string name. It keeps no state of its own and only adds to the registry it is given. Each
 * name is spelled exactly like its class, so a type can be found here by searching for either.
 */
#include "game/events/butterfly/ButterflyEventViewModel.h"
#include "game/events/collect_event/CollectEventViewModels.h"
#include "game/events/in_game_events/InGameEventViewModel.h"
#include "game/events/in_game_events/InGameEventVisualData.h"
#include "game/events/mini_games/MiniGameViewModel.h"
#include "game/events/mini_games/MiniGameVisualData.h"
#include "platform/engine/TypeRegistry.h"
#include "screens/ScreenTypes.h"
#include "screens/events/DarkestDungeonPanel.h"
#include "screens/events/EventPanels.h"
#include "screens/events/MiniGamePanels.h"
#include "screens/events/PlinkoPanel.h"
#include "screens/events/RoadBoardPanel.h"
#include "screens/island/IslandLevelPanel.h"
#include "screens/map/ChapterPanel.h"
#include "screens/map/ChapterReviewBottomPanel.h"
#include "screens/panels/CenterPanel.h"
#include "screens/panels/CurrencyPanel.h"
#include "screens/panels/LayoutPanels.h"
#include "screens/world/JoystickPanel.h"
#include "screens/world/LevelBottomPanel.h"

// The order of the entries follows no dependency visible here: no call uses the result of another.
// Adding a type takes its include above and one line here.
void RegisterPanelTypes(engine::TypeRegistry& registry) {
  // The string is typed by hand and the compiler does not compare it with the template argument.
  // After renaming a class, the old string still compiles, so both have to be changed together,
  // along with whatever refers to the type by name.
  registry.Register<CurrencyPanel>("CurrencyPanel");
  registry.Register<LevelBottomPanel>("LevelBottomPanel");
  registry.Register<CenterPanel>("CenterPanel");
  registry.Register<RoadBoardPanel>("RoadBoardPanel");
  registry.Register<DarkestDungeonPanel>("DarkestDungeonPanel");
  registry.Register<PlinkoPanel>("PlinkoPanel");
  // View models are registered through the same call as panels, mixed in with them.
  registry.Register<ButterflyEventViewModel>("ButterflyEventViewModel");
  registry.Register<InGameEventViewModel>("InGameEventViewModel");
  registry.Register<DailyLiveInGameEventViewModel>("DailyLiveInGameEventViewModel");
  registry.Register<InGameEventVisualDataViewModel>("InGameEventVisualDataViewModel");
  registry.Register<WorldInGameEventViewModel>("WorldInGameEventViewModel");
  registry.Register<MiniGameViewModel>("MiniGameViewModel");
  registry.Register<MiniGameVisualDataViewModel>("MiniGameVisualDataViewModel");
  registry.Register<CollectEventViewModel>("CollectEventViewModel");
  registry.Register<CollectEventExchangeViewModel>("CollectEventExchangeViewModel");
  registry.Register<CollectEventMaxLevelUpgradeViewModel>("CollectEventMaxLevelUpgradeViewModel");
  registry.Register<JoystickPanel>("JoystickPanel");
  registry.Register<IslandLevelPanel>("IslandLevelPanel");
  registry.Register<IslandProgressionViewModel>("IslandProgressionViewModel");
  registry.Register<ChapterReviewBottomPanel>("ChapterReviewBottomPanel");
  registry.Register<ChapterPanel>("ChapterPanel");
  // This type and the next four share one header. The last three of them expose no methods or
  // fields of their own, yet are registered under their own names like the rest, so each remains a
  // distinct type.
  registry.Register<MapPanel>("MapPanel");
  registry.Register<MainScreenPanel>("MainScreenPanel");
  registry.Register<LevelTopPanel>("LevelTopPanel");
  registry.Register<LevelProgressionPanel>("LevelProgressionPanel");
  registry.Register<WorldProgressionPanel>("WorldProgressionPanel");
  registry.Register<FishingPanel>("FishingPanel");
  registry.Register<FruitNinjaPanel>("FruitNinjaPanel");
  registry.Register<DungeonLevelPanel>("DungeonLevelPanel");
  registry.Register<EventProgressionPanel>("EventProgressionPanel");
  registry.Register<DiamondMinePanel>("DiamondMinePanel");
  registry.Register<DovrinFarmEventPanel>("DovrinFarmEventPanel");
}
