// ProduceSystem emptying 50 producers' queues of 8 crafts after a long
// absence (one product per producer per frame), beside the same frames
// advancing queues that finish nothing.
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchEngine.h"
#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "game/island/production/ProduceSystem.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/island/production/production.ecs.h"

namespace {

// Fills the producers' craft queues, runs one frame per queue slot, then counts what is ready, and
// repeats that in each iteration. Both benchmarks share this path and differ only in the timer
// given to the queue heads. Refilling and counting happen inside the timed loop, so their cost is
// in both figures and cancels out when the two are compared.
constexpr int kProductionProducers = 50;
constexpr int kQueue = 8;

class Kitchens {
 public:
  Kitchens() {
    ConfigManager::LoadJsonData(R"json({
      "bench_juice": {"ProductConfig": {"ingredients": ["berry"], "ingredientAmounts": [1], "craftTime": 60}}
    })json");
    for (int i = 0; i < kProductionProducers; ++i) {
      MetaEntity* producer = contexts.meta().CreateEntity();
      producer->isProducer(true);
      producer->AddUniqueId("bench_kitchen_" + std::to_string(i));
      producer->AddLevel(1);
      // Produce and ReadyProducts start empty; Refill replaces them before the first frame is run.
      producer->AddProduce({});
      producer->AddReadyProducts({});
      producers.push_back(producer);
    }
  }
  ~Kitchens() { contexts.Reset(); }

  // Every queue full again, the heads at `headTimer`, nothing ready.
  void Refill(float headTimer) {
    for (MetaEntity* producer : producers) {
      // Only the head gets the timer; the seven crafts behind it start at 0.
      std::vector<ProduceComponent_Data> queue(kQueue, ProduceComponent_Data{"bench_juice", 0});
      queue.front().timer = headTimer;
      producer->ReplaceProduce(std::move(queue));
      producer->ReplaceReadyProducts({});
    }
  }
  size_t Ready() const {
    size_t ready = 0;
    for (const MetaEntity* producer : producers) ready += producer->readyProducts().products.size();
    return ready;
  }

  BenchEngine bench;
  Contexts& contexts = Contexts::sharedInstance();
  std::vector<MetaEntity*> producers;
  // Built from `contexts`, so it must stay declared after it. It is constructed before the
  // constructor body loads the config and makes the producers.
  ProduceSystem system{contexts};
};

void DrainFrames(benchmark::State& state, float headTimer) {
  Kitchens kitchens;
  size_t ready = 0;
  for (auto _ : state) {
    kitchens.Refill(headTimer);
    // At one product per producer per frame, a queue of 8 needs 8 frames to empty.
    for (int frame = 0; frame < kQueue; ++frame) {
      kitchens.bench->Frame();
      kitchens.system.Execute();
    }
    ready = kitchens.Ready();
  }
  // 50 producers with 8 crafts give 400 when the heads carry time, and 0 otherwise. The value
  // checked is that of the last iteration, since `ready` is overwritten each time.
  const size_t expected = headTimer > 0 ? static_cast<size_t>(kProductionProducers * kQueue) : 0;
  if (ready != expected) state.SkipWithError("the queues did not end as expected");
  state.SetItemsProcessed(state.iterations() * kProductionProducers * kQueue);
  state.counters["ready"] = static_cast<double>(ready);
}

// Eight hours are 28800 seconds, while 8 crafts of 60 seconds need 480, so the measured run has
// ample time for a full queue; a timer of 0 gives the baseline none.
void BM_ProduceFramesNothingFinishes_Baseline(benchmark::State& state) { DrainFrames(state, 0); }
// Eight hours away: every craft of every queue is due.
void BM_ProduceFramesAfterLongAbsence(benchmark::State& state) { DrainFrames(state, 8 * 3600); }
BENCHMARK(BM_ProduceFramesNothingFinishes_Baseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProduceFramesAfterLongAbsence)->Unit(benchmark::kMicrosecond);

}  // namespace
