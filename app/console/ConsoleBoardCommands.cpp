/*
 * Registers the console command that sets the island board's order count from one argument,
 * `amount`.
 */
#include "app/console/ConsoleCommandTable.h"
#include "devtools/console/VelkConsoleBuilder.h"
#include "game/island/board/BoardExtensions.h"

void ConsoleCommandTable::RegisterIslandBoard(VelkConsoleBuilder& builder) {
  builder.VelkConsoleCommand("set_order_count", &BoardExtensions::SetOrderCount, {"amount"});
}
