/*
 * Registers two console commands for the tutorial, both handled by TutorialService: one disables
 * it, the other moves to the next step.
 */
#include "app/console/ConsoleCommandTable.h"
#include "devtools/console/VelkConsoleBuilder.h"
#include "game/tasks/tutorial/TutorialService.h"

void ConsoleCommandTable::RegisterTutorial(VelkConsoleBuilder& builder) {
  builder.VelkConsoleCommand("disable_tutorial", &TutorialService::DisableTutorial);
  builder.VelkConsoleCommand("next_tutorial_step", &TutorialService::NextTutorialStep);
}
