#include "app/console/ConsoleCommandTable.h"

void ConsoleCommandTable::RegisterAll(VelkConsoleBuilder& builder) {
  RegisterConsoleBuiltins(builder);
  RegisterConsoleLog(builder);
  RegisterSnapshot(builder);
  // The game's parts come here.
}
