/*
 * Exposes the player's level to the console as a property with a getter and a setter, and adds
 * `level_up`, which takes a count.
 */
#include "app/console/ConsoleCommandTable.h"
#include "core/player_level/PlayerLevelUpSystem.h"
#include "devtools/console/VelkConsoleBuilder.h"

void ConsoleCommandTable::RegisterPlayerLevel(VelkConsoleBuilder& builder) {
  builder.VelkConsoleProperty("player_level", &PlayerLevelUpSystem::GetPlayerLevel,
                              &PlayerLevelUpSystem::SetPlayerLevel);
  builder.VelkConsoleCommand("level_up", &PlayerLevelUpSystem::LevelUpPlayer, {"count"});
}
