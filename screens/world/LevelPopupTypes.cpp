/*
 * Enters the level, dungeon and dungeon event screen classes into the caller's type registry, each
 * under a string equal to its class name. Nothing is created here; a single call adds the whole
 * set.
 */
#include "game/combat/dungeon_event/DungeonEventViewModel.h"
#include "platform/engine/TypeRegistry.h"
#include "screens/ScreenTypes.h"
#include "screens/combat/dungeon/DungeonEventPopups.h"
#include "screens/combat/dungeon/DungeonResultPopups.h"
#include "screens/combat/dungeon/DungeonSkillSelectPopup.h"
#include "screens/combat/dungeon/DungeonStartPopup.h"
#include "screens/world/LevelPausePopup.h"
#include "screens/world/LevelPopups.h"

// The names are plain literals, so renaming a class leaves its string as it was and the compiler
// does not notice; data that refers to the old string keeps depending on it.
void RegisterLevelPopupTypes(engine::TypeRegistry& registry) {
  registry.Register<DungeonCompletedPopup>("DungeonCompletedPopup");
  registry.Register<DungeonFailedPopup>("DungeonFailedPopup");
  registry.Register<DungeonEventInfoPopup>("DungeonEventInfoPopup");
  registry.Register<DungeonEventRewardsPopup>("DungeonEventRewardsPopup");
  registry.Register<DungeonEventEndedPopup>("DungeonEventEndedPopup");
  registry.Register<DungeonEventViewModel>("DungeonEventViewModel");
  registry.Register<DungeonEventLevelViewModel>("DungeonEventLevelViewModel");
  registry.Register<DungeonSkillSelectPopup>("DungeonSkillSelectPopup");
  // Parts used inside popups, such as this button, and the view models have entries of their own;
  // registering a popup does not name its parts.
  registry.Register<DungeonSkillSelectButton>("DungeonSkillSelectButton");
  registry.Register<DungeonStartPopup>("DungeonStartPopup");
  registry.Register<DungeonStartPowerUpItem>("DungeonStartPowerUpItem");
  registry.Register<LevelPausePopup>("LevelPausePopup");
  registry.Register<LevelCompletePopup>("LevelCompletePopup");
  registry.Register<LevelEndPopup>("LevelEndPopup");
  registry.Register<LevelFailedPopup>("LevelFailedPopup");
  registry.Register<PreLevelPopup>("PreLevelPopup");
}
