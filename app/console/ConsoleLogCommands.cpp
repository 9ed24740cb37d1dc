/*
 * Registers `clear`, which is handled by the console's logger and not by VelkConsole.
 */
#include "app/console/ConsoleCommandTable.h"
#include "devtools/console/VelkConsole.h"

void ConsoleCommandTable::RegisterConsoleLog(VelkConsoleBuilder& builder) {
  builder.VelkConsoleCommand("clear", &VelkConsoleLogger::Clear).VelkConsoleDescription("Clears all logs");
}
