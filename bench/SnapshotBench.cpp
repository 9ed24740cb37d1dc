// The developer snapshot of a full island, beside saving the same game: the
// game started as the binary starts it, taken to its first island frame and
// a minute further, so the board has filled. The contexts dump alone (its
// size in KB), the camera pictures alone (render, read back, RGB PNG), and
// the whole Take with every source and the file written; then the save
// service's SaveAll of that game. A developer tool, kept out of the frame
// benchmarks:
//   build/bench/isles_bench --benchmark_filter=BM_Snapshot --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "devtools/snapshot/ContextsSnapshot.h"
#include "devtools/snapshot/SnapshotWindows.h"
#include "devtools/snapshot/Snapshots.h"
#include "devtools/snapshot/VelkSnapshot.h"
#include "framework/services/GameServices.h"
#include "platform/engine/Camera.h"
#include "save/SaveService.h"

namespace {

constexpr double kSnapshotClock = 1798632000;  // 2026-12-30T12:00:00Z
constexpr int kSnapshotMaxStartFrames = 600;
constexpr int kSnapshotFillFrames = 3600;

enum SnapshotPart { kContexts = 0, kScreenshot = 1, kWhole = 2, kSave = 3 };

// A routine of a source that answers at once runs to its end inside Take.
void RunSnapshotRoutine(engine::Routine routine) {
  VelkSnapshot& tool = VelkSnapshot::Instance();
  if (auto* canvas = tool.canvas() ? tool.canvas()->GetComponent<VelkSnapshotCanvas>() : nullptr)
    canvas->StartRoutine(std::move(routine));
}

void BM_Snapshot(benchmark::State& state) {
  BenchGame game(kSnapshotClock);
  if (!game.loaded()) return state.SkipWithError("the game did not start");
  engine::Engine& e = game.engine();
  if (game.RunToIsland(kSnapshotMaxStartFrames) < 0) return state.SkipWithError("the island was not reached");
  for (int i = 0; i < kSnapshotFillFrames; ++i) e.Frame();

  VelkSnapshot::Destroy();
  VelkSnapshot& tool = VelkSnapshot::Instance();
  tool.Initialize();
  auto contexts = std::make_shared<ContextsSnapshot>();
  auto screenshot = std::make_shared<ScreenshotSnapshot>();
  std::vector<uint8_t> bytes;
  const SnapshotPart part = static_cast<SnapshotPart>(state.range(0));
  if (part == kWhole) {
    tool.AddSnapshot(std::make_shared<AppSnapshot>());
    tool.AddSnapshot(std::make_shared<LogSnapshot>());
    tool.AddSnapshot(std::make_shared<PlayerPrefsSnapshot>(std::vector<std::string>{"velk_console_history"}));
    tool.AddSnapshot(screenshot);
    tool.AddSnapshot(contexts);
  }
  SaveService* save = GameServices::Save();
  if (part == kSave && save == nullptr) return state.SkipWithError("no save service");

  for (auto _ : state) {
    switch (part) {
      case kContexts: benchmark::DoNotOptimize(contexts->Text()); break;
      case kScreenshot: RunSnapshotRoutine(screenshot->Take(bytes)); break;
      case kWhole:
        tool.chooseSnapshotWriterWindow()->Hide();
        tool.Take();
        break;
      case kSave: save->SaveAll(); break;
    }
  }
  state.counters["cameras"] = static_cast<double>(engine::Camera::allCameras().size());
  state.counters["dump_KB"] = static_cast<double>(contexts->Text().size()) / 1024;
  if (part == kScreenshot) state.counters["png_KB"] = static_cast<double>(bytes.size()) / 1024;
  if (part == kWhole) {
    std::error_code error;
    state.counters["file_KB"] = static_cast<double>(std::filesystem::file_size(
                                    e.prefs().GetString(VelkSnapshot::kLastSnapshotPathKey), error)) /
                                1024;
  }
  static const char* const kLabels[] = {"contexts dump", "screenshot", "whole Take", "SaveAll of the same game"};
  state.SetLabel(kLabels[part]);
  VelkSnapshot::Destroy();
}
BENCHMARK(BM_Snapshot)->DenseRange(kContexts, kSave)->Unit(benchmark::kMillisecond);

}  // namespace
