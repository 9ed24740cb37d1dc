/*
 * Times the console's screen in a headless engine, first in frames while lines pour into the log,
 * then in rebuilds of the quick-access list. Each benchmark makes a ConsoleScreen, which sets up
 * the process-wide console and takes it down again at the end. Counters beside the times tell how
 * many layouts ran and how many buttons had to be created.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/console/ConsoleCommandTable.h"
#include "bench/BenchEngine.h"
#include "devtools/console/ConsoleTypes.h"
#include "devtools/console/QuickAccessMenuView.h"
#include "devtools/console/UIListController.h"
#include "devtools/console/VelkConsole.h"
#include "devtools/console/VelkConsoleView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneFormat.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/UiTypes.h"

namespace {

void Entry() {}

// A headless engine with the console set up and its screen made.
struct ConsoleScreen {
  explicit ConsoleScreen(int quickAccessEntries = 0) {
    // The scene format and the types are in place before Toggle, since the view is then looked up
    // by object name and component type.
    format = engine::SceneFormat::Install(*engine);
    ui::RegisterTypes(engine::TypeRegistry::Global());
    RegisterConsoleTypes(engine::TypeRegistry::Global());
    VelkConsole::Instance().Initialize([quickAccessEntries](VelkConsoleBuilder& builder) {
      ConsoleCommandTable::RegisterAll(builder);
      for (int i = 0; i < quickAccessEntries; ++i)
        builder.VelkConsoleQuickAccess("Default", i, &Entry, "Entry " + std::to_string(i));
    });
    VelkConsole::Instance().Toggle();
    view = engine->Find("VelkConsole")->GetComponent<VelkConsoleView>();
    // Drops whatever the setup logged, so measuring starts with an empty log.
    VelkConsoleLogger::Clear();
  }
  // The body runs before the members are destroyed, so the engine is still there while the console
  // is taken down.
  ~ConsoleScreen() {
    VelkConsole::Destroy();
    VelkConsole::Hooks() = {};
    VelkConsoleLogger::Clear();
  }

  // Declared first, so it is destroyed last, after the format.
  BenchEngine engine;
  std::shared_ptr<engine::SceneFormat> format;
  VelkConsoleView* view = nullptr;
};

// A frame in which 100 lines reach the console, shown (one layout of its
// last lines a frame) or hidden (the logger only).
void BM_ConsoleFrameWhileLogging(benchmark::State& state) {
  ConsoleScreen screen;
  const bool shown = state.range(0) != 0;
  if (!shown) screen.view->Hide();
  VelkConsoleLogger& logger = VelkConsole::Logger();
  int64_t line = 0;
  for (auto _ : state) {
    // The number keeps rising across frames, so no two lines are alike. Building the strings is
    // inside the timing, shown or hidden.
    for (int i = 0; i < 100; ++i) logger.Log("[Engine] order " + std::to_string(line++) + " is ready for pickup");
    screen.engine->Frame();
  }
  state.counters["layouts"] = static_cast<double>(screen.view->contentUpdates());
  state.SetItemsProcessed(state.iterations() * 100);
}

// Rebuilding a warm 50-entry quick-access list: every button comes from the pool.
void BM_QuickAccessRebuildWarm(benchmark::State& state) {
  ConsoleScreen screen(50);
  screen.view->OpenQuickAccess();
  QuickAccessMenuView& menu = *screen.view->quickAccessMenuView;
  // Taken after the list was opened once, so the buttons made for that first filling are not
  // counted; 0 at the end means the loop created none.
  const int32_t made = menu.methodsList->createdCount();
  for (auto _ : state) {
    menu.SetContent("Default");
    benchmark::DoNotOptimize(menu.methodsList->Length());
  }
  state.counters["created"] = static_cast<double>(menu.methodsList->createdCount() - made);
}

BENCHMARK(BM_ConsoleFrameWhileLogging)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QuickAccessRebuildWarm)->Unit(benchmark::kMicrosecond);

}  // namespace
