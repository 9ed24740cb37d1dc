#include "screens/ScreenTypes.h"

#include "platform/engine/TypeRegistry.h"
#include "screens/hud/CurrencyViewModel.h"
#include "screens/hud/EnergyViewModel.h"
#include "screens/hud/HudViewModels.h"
#include "screens/hud/PlayerLevelViewModel.h"
#include "screens/hud/TutorialStateViewModel.h"
#include "screens/panels/CenterPanel.h"
#include "screens/panels/ChapterReviewBottomPanel.h"
#include "screens/panels/CurrencyPanel.h"
#include "screens/panels/IslandLevelPanel.h"
#include "screens/panels/JoystickPanel.h"
#include "screens/panels/LayoutPanels.h"
#include "screens/panels/LevelBottomPanel.h"
#include "screens/widgets/DraggableChatButton.h"
#include "screens/widgets/GoldenTVTooltip.h"

void RegisterScreenTypes(engine::TypeRegistry& registry) {
  registry.Register<CurrencyViewModel>("CurrencyViewModel");
  registry.Register<EnergyViewModel>("EnergyViewModel");
  registry.Register<PlayerLevelViewModel>("PlayerLevelViewModel");
  registry.Register<ChaptersViewModel>("ChaptersViewModel");
  registry.Register<SpriteViewModel>("SpriteViewModel");
  registry.Register<TutorialStateViewModel>("TutorialStateViewModel");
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
}
