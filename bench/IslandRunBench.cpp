// A whole headless run of the shipped island, as `isles --headless --seed 1
// --clock 2026-12-30T12:00:00Z --frames N` runs it: the game started afresh,
// taken to its first island frame, then a minute of frames untouched, the
// board filling, the orders strip, the side column and the HUD as a new
// player has them; beside the same minute with every canvas off, so the
// UI's share of a frame shows. Each repetition is a new game on the same
// clock and seed, so the minute is the same each time:
//   build/bench/isles_bench --benchmark_filter=BM_IslandRun --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include "BenchGame.h"

namespace {

constexpr double kClock = 1798632000;  // 2026-12-30T12:00:00Z
constexpr int kRunFrames = 3600;
constexpr int kMaxStartFrames = 600;

enum Ui { kWithUi = 0, kWithoutUi = 1 };

void BM_IslandRun(benchmark::State& state) {
  const bool withUi = state.range(0) == kWithUi;
  BenchGame game(kClock);
  if (!game.loaded()) return state.SkipWithError("the game did not start");
  engine::Engine& e = game.engine();
  const int startFrames = game.RunToIsland(kMaxStartFrames);
  if (startFrames < 0) return state.SkipWithError("the island was not reached");
  if (!withUi) game.SetUiEnabled(false);
  for (auto _ : state) e.Frame();
  state.counters["start_frames"] = startFrames;
  state.SetLabel(withUi ? "side column and HUD" : "no UI");
}
BENCHMARK(BM_IslandRun)->Arg(kWithUi)->Arg(kWithoutUi)->Iterations(kRunFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
