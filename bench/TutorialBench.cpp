#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "BenchEngine.h"
#include "core/tutorial/TutorialEvents.h"
#include "ecs/Contexts.h"
#include "game/tasks/tutorial/ITutorialAnalytics.h"
#include "game/tasks/tutorial/TutorialFlowsAsset.h"
#include "game/tasks/tutorial/TutorialManager.h"
#include "game/tasks/tutorial/TutorialPersistency.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/game/combat/items/items.ecs.h"
#include "platform/engine/Resources.h"
#include "save/SaveService.h"
#include "save/persistence/CorePersistenceService.h"
#include "tests/app/save/TestStores.h"
#include "tests/support/AllocationCounting.h"

namespace {

// A harvest frame as the tutorial sees it: 200 currency changes, each sent as
// "CurrencyEarned" and "GoldsEarned" and each checking 300 owned items for an
// upgrade. range(0) 1 loads every shipped flow; 0 is the baseline of the same
// frame with no flow to offer the events to.
void BM_TutorialHarvestFrame(benchmark::State& state) {
  BenchEngine engine;
  Contexts& contexts = Contexts::sharedInstance();
  contexts.Reset();
  for (int i = 0; i < 300; ++i) contexts.meta().CreateEntity()->AddItem(1, 1, ItemRarity::Common);
  TutorialService tutorial(nullptr, nullptr);
  tutorial.OnInit();
  if (state.range(0) == 0) tutorial.InitializeFlows({});
  TutorialManager manager;
  const CurrencyTutorialEventData gold("gold");
  std::int64_t allocated = 0;
  for (auto _ : state) {
    for (int change = 0; change < 200; ++change) {
      {
        const AllocationCounter counter;
        TutorialEvents::CurrencyEarned.SendEvent(gold);
        TutorialEvents::GoldsEarned.SendEvent();
        allocated += counter.allocations();
      }
      manager.OnAnyCurrency(nullptr, 1);
    }
  }
  state.counters["flows"] = static_cast<double>(tutorial.ActiveFlows().size());
  state.counters["dispatch_allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocated), benchmark::Counter::kAvgIterations);
  tutorial.OnDestroy();
  contexts.Reset();
}
BENCHMARK(BM_TutorialHarvestFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The end of a two-step flow: the last step, the cleared checkpoint and the
// completed flow each write the record and save the whole game.
void BM_TutorialFlowEndSaves(benchmark::State& state) {
  BenchEngine engine;
  Contexts::sharedInstance().Reset();
  testing_support::RecordingStore store;
  CorePersistenceService core(&store);
  SaveService save(&store, &core);
  save.isGameLaunched = true;
  TutorialService tutorial(std::make_unique<TutorialPersistency>(&save), nullptr);
  const std::string flow = R"({"flows": [{"flow": {"flowId": "bench", "oneTime": false, "nodes": [
      {"event": {"id": "GameStarted", "data": {"kind": "Empty"}}},
      {"step": {"id": "bench_1", "viewTemplate": "Tutorial/Hint", "isCheckpoint": true}},
      {"event": {"id": "NextButtonClicked", "data": {"kind": "NextButtonClicked"}}}]}}]})";
  const NextButtonClickedTutorialEventData next;
  std::size_t writes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<std::string> errors;
    tutorial.GetTutorialData() = TutorialData{};
    tutorial.InitializeFlows(TutorialFlowsAsset::Read(flow, errors));
    tutorial.SendEvent("GameStarted", EmptyTutorialEventData());
    const std::size_t before = store.writes.size();
    state.ResumeTiming();
    tutorial.SendEvent("NextButtonClicked", next);
    for (std::size_t i = before; i < store.writes.size(); ++i) writes += store.writes[i].first == "tutorial";
  }
  state.counters["tutorial_writes_per_flow_end"] =
      benchmark::Counter(static_cast<double>(writes), benchmark::Counter::kAvgIterations);
  Contexts::sharedInstance().Reset();
}
BENCHMARK(BM_TutorialFlowEndSaves)->Unit(benchmark::kMicrosecond);

}  // namespace
