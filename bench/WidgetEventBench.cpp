// Raising a widget event, as a scroll view does every frame it moves:
// three listeners beside the same raise with none. Once warm a raise makes
// no allocation.
#include <benchmark/benchmark.h>

#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "tests/support/AllocationCounting.h"

namespace {

struct Listener {
  float sum = 0;
  void On(engine::Vec2 v) { sum += v.y; }
};

void Raise(benchmark::State& state, int listeners) {
  engine::Event<engine::Vec2> event;
  Listener targets[3];
  for (int i = 0; i < listeners; ++i)
    event.AddListener(engine::Event<engine::Vec2>::Listener(&targets[i], &Listener::On));
  event.Invoke({0, 1});
  const AllocationCounter counter;
  float y = 0;
  for (auto _ : state) {
    event.Invoke({0, y});
    y += 1;
  }
  const auto made = counter.allocations();
  benchmark::DoNotOptimize(targets[0].sum);
  state.counters["listeners"] = listeners;
  state.counters["allocs/raise"] = benchmark::Counter(static_cast<double>(made) / state.iterations());
}

void BM_WidgetEventRaise_Baseline(benchmark::State& state) { Raise(state, 0); }
void BM_WidgetEventRaise(benchmark::State& state) { Raise(state, 3); }
BENCHMARK(BM_WidgetEventRaise_Baseline);
BENCHMARK(BM_WidgetEventRaise);

}  // namespace
