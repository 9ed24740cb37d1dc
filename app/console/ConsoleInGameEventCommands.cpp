/*
 * Registers `enter_event`, which takes an event id, and attaches suggestions to that parameter by
 * the command's and the parameter's names.
 */
#include "app/console/ConsoleCommandTable.h"
#include "devtools/console/VelkConsoleBuilder.h"
#include "game/events/in_game_events/InGameEventStatusSystems.h"

void ConsoleCommandTable::RegisterInGameEvents(VelkConsoleBuilder& builder) {
  builder.VelkConsoleCommand("enter_event", &EnterInGameEventSystem::EnterInGameEvent, {"eventId"});
  builder.VelkConsoleParameterAutoComplete("enter_event", "eventId", &EnterInGameEventSystem::EventIdAutoComplete);
}
