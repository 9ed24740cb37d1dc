// One restart in place with the default content: from the call to its
// completion, which follows the second start-up; beside the first start-up
// of the same game, from "Init" to the first island frame.
//   build/bench/isles_bench --benchmark_filter=BM_Reload
#include <benchmark/benchmark.h>

#include <chrono>

#include "BenchGame.h"
#include "app/reload/FirebaseReloadHelper.h"
#include "ecs/Contexts.h"
#include "generated/GameContext.h"

namespace {

constexpr double kClock = 1798632000;  // 2026-12-30T12:00:00Z
constexpr int kMaxFrames = 1200;

void BM_ReloadInPlace(benchmark::State& state) {
  double firstStart = 0;
  int reloadFrames = 0;
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    BenchGame game(kClock);
    if (!game.loaded() || game.RunToIsland(kMaxFrames) < 0) return state.SkipWithError("the game did not start");
    firstStart += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    const auto reloadBegin = std::chrono::steady_clock::now();
    bool done = false;
    FirebaseReloadHelper::StartReloadGame([&] { done = true; });
    int frames = 0;
    for (; !done && frames < kMaxFrames; ++frames) game.engine().Frame();
    if (!done) return state.SkipWithError("the restart did not complete");
    reloadFrames += frames;
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - reloadBegin).count());
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["first_start_ms"] = firstStart * 1000 / n;
  state.counters["reload_frames"] = reloadFrames / n;
}
BENCHMARK(BM_ReloadInPlace)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
