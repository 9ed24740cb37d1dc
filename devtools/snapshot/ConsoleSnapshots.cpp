/*
 * Initializes the shared VelkSnapshot instance and then gives it five sources of data and one
 * writer, all held by shared pointers.
 */
#include "devtools/snapshot/ConsoleSnapshots.h"

#include <memory>

#include "devtools/console/VelkConsole.h"
#include "devtools/snapshot/ContextsSnapshot.h"
#include "devtools/snapshot/NativeShareSnapshotWriter.h"
#include "devtools/snapshot/Snapshots.h"
#include "devtools/snapshot/VelkSnapshot.h"

// Each call creates new sources and a new writer and passes them on again, so it belongs in a
// start-up step that runs once.
void RegisterConsoleSnapshots() {
  VelkSnapshot& snapshot = VelkSnapshot::Instance();
  snapshot.Initialize();
  snapshot.AddSnapshot(std::make_shared<AppSnapshot>());
  snapshot.AddSnapshot(std::make_shared<LogSnapshot>());
  snapshot.AddSnapshot(std::make_shared<PlayerPrefsSnapshot>(std::vector<std::string>{VelkConsole::kHistoryKey}));
  snapshot.AddSnapshot(std::make_shared<ScreenshotSnapshot>());
  snapshot.AddSnapshot(std::make_shared<ContextsSnapshot>());
  snapshot.AddWriter(std::make_shared<NativeShareSnapshotWriter>());
}
