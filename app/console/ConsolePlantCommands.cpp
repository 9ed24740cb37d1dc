/*
 * Registers two opposite console commands, one filling the board and one clearing it, both handled
 * by the plant spawning system.
 */
#include "app/console/ConsoleCommandTable.h"
#include "devtools/console/VelkConsoleBuilder.h"
#include "game/island/plants/SpawnPlantSystem.h"

void ConsoleCommandTable::RegisterPlants(VelkConsoleBuilder& builder) {
  builder.VelkConsoleCommand("fill_board", &SpawnPlantSystem::FillBoard);
  builder.VelkConsoleCommand("clear_board", &SpawnPlantSystem::ClearBoard);
}
