#include "app/console/ConsoleStartup.h"

#include <exception>
#include <string>

#include "app/console/ConsoleCommandTable.h"
#include "devtools/console/VelkConsole.h"
#include "devtools/snapshot/ConsoleSnapshots.h"
#include "framework/utils/Dbg.h"

void StartDeveloperConsole() {
  try {
    VelkConsole::Instance().Initialize(&ConsoleCommandTable::RegisterAll);
    // A developer's build also takes snapshots; the shipped start-up does neither.
    RegisterConsoleSnapshots();
  } catch (const std::exception& e) {
    Dbg::LogError(std::string("The developer console could not be set up: ") + e.what());
  }
}
