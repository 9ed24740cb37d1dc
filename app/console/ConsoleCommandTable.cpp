#include "app/console/ConsoleCommandTable.h"

void ConsoleCommandTable::RegisterAll(VelkConsoleBuilder& builder) {
  RegisterConsoleBuiltins(builder);
  RegisterConsoleLog(builder);
  // The snapshot tool's commands come here, then the game's parts.
}
