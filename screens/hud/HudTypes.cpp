/*
 * Makes the HUD view models known to the engine's type registry by name.
 */
#include "platform/engine/TypeRegistry.h"
#include "screens/ScreenTypes.h"
#include "screens/hud/CurrencyViewModel.h"
#include "screens/hud/EnergyViewModel.h"
#include "screens/hud/HudViewModels.h"
#include "screens/hud/PlayerLevelViewModel.h"
#include "screens/hud/TutorialStateViewModel.h"

// Each string matches its class name. A new HUD view model needs its own line here, and renaming a
// string changes the name it is registered under.
void RegisterHudTypes(engine::TypeRegistry& registry) {
  registry.Register<CurrencyViewModel>("CurrencyViewModel");
  registry.Register<EnergyViewModel>("EnergyViewModel");
  registry.Register<PlayerLevelViewModel>("PlayerLevelViewModel");
  registry.Register<ChaptersViewModel>("ChaptersViewModel");
  registry.Register<SpriteViewModel>("SpriteViewModel");
  registry.Register<TutorialStateViewModel>("TutorialStateViewModel");
}
