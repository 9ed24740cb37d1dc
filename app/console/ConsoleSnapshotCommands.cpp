/*
 * Registers `snapshot`, which hands over to the snapshot tool and names no parameters.
 */
#include "app/console/ConsoleCommandTable.h"
#include "devtools/console/VelkConsole.h"
#include "devtools/snapshot/VelkSnapshot.h"

void ConsoleCommandTable::RegisterSnapshot(VelkConsoleBuilder& builder) {
  builder.VelkConsoleCommand("snapshot", &VelkSnapshot::TakeSnapshotCommand);
}
