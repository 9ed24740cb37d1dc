// Advancing many running tweens per frame: float tweens on a hand-driven
// manager, and move tweens on scene objects through the engine's frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchEngine.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/tween/TweenManager.h"

namespace {

void BM_AdvanceFloatTweens(benchmark::State& state) {
  tween::TweenManager manager;
  // Sized once and not resized afterwards, because each tween keeps a raw pointer to its element.
  std::vector<float> values(static_cast<size_t>(state.range(0)));
  for (size_t i = 0; i < values.size(); ++i) {
    float* v = &values[i];
    // Durations run from 1 to 7 seconds (i = 8 gives 2) and the eases take turns, so the tweens do
    // not move in step. Endless yoyo loops keep all of them running however many iterations are
    // timed.
    manager.To([v] { return *v; }, [v](float x) { *v = x; }, 100, 1 + static_cast<float>(i % 7))
        .SetEase(static_cast<tween::Ease>(i % tween::kEaseCount))
        .SetLoops(-1, tween::LoopType::Yoyo);
  }
  for (auto _ : state) {
    // A fixed step of a sixtieth of a second keeps the work independent of real time.
    manager.Update(1.0f / 60, 1.0f / 60);
    benchmark::DoNotOptimize(values.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AdvanceFloatTweens)->Arg(10000);

void BM_AdvanceMoveTweensInFrames(benchmark::State& state) {
  BenchEngine bench;
  if (!bench.error().empty()) {
    state.SkipWithError(bench.error().c_str());
    return;
  }
  engine::Engine& engine = *bench;
  for (int64_t i = 0; i < state.range(0); ++i) {
    engine::GameObject* o = engine::GameObject::Create("Mover");
    tween::Move(o, {static_cast<float>(i % 100), 5, 0}, 2).SetLoops(-1, tween::LoopType::Yoyo);
  }
  for (auto _ : state) engine.Frame();
  state.SetItemsProcessed(state.iterations() * state.range(0));
  // Ends the endless tweens while the engine and the objects they move still exist.
  tween::KillAll();
}
BENCHMARK(BM_AdvanceMoveTweensInFrames)->Arg(10000);

}  // namespace
