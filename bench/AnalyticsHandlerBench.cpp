// What the game's analytics vocabulary adds to an event: reading the 26
// game payload fields with a full gear stack (60 equipped items, 40
// equipped workers), which rebuilds "gear_stack" per event; and one deep
// link through the attribution host, with the record written to the store.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchEngine.h"
#include "ecs/Contexts.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/game/combat/items/items.ecs.h"
#include "platform/attribution/AttributionClient.h"
#include "platform/engine/GameObject.h"
#include "save/database/DatabaseService.h"
#include "save/persistence/CorePersistenceService.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"
#include "services/ads/analytics/AnalyticsService.h"
#include "services/ads/att/AttService.h"
#include "services/ads/attribution/AppsflyerMono.h"
#include "tests/support/AllocationCounting.h"

namespace {

void Equip(MetaContext& meta, const std::string& type, int count) {
  for (int i = 0; i < count; ++i) {
    MetaEntity* item = meta.CreateEntity();
    item->AddConfigId(type + "_" + std::to_string(i));
    item->AddItemType(type);
    item->AddItem(1, 1 + i % 10, ItemRarity::Rare);
    item->AddEquippedItem(type + "_slot", i);
  }
}

void BM_AnalyticsGamePayloadWithFullGear(benchmark::State& state) {
  BenchEngine engine;
  Contexts& contexts = Contexts::sharedInstance();
  contexts.Reset();
  Equip(contexts.meta(), "Tool", 60);
  Equip(contexts.meta(), "Worker", 40);
  DatabaseService database;
  CorePersistenceService persistence(&database);
  AttService att{nullptr, true};
  AnalyticsService analytics(&persistence, &att, nullptr, AnalyticsAdapterMap{});
  AnalyticsHandlerService handler(&analytics);
  handler.SetPayloads();
  std::int64_t allocated = 0;
  for (auto _ : state) {
    const AllocationCounter counter;
    for (const auto& [key, provider] : analytics.GetGamePayload()) benchmark::DoNotOptimize(provider());
    allocated += counter.allocations();
  }
  state.counters["allocs_per_event"] =
      benchmark::Counter(static_cast<double>(allocated), benchmark::Counter::kAvgIterations);
  handler.OnDestroy();
  contexts.Reset();
}

void BM_DeepLinkThroughTheHostAndRecord(benchmark::State& state) {
  BenchEngine engine(true);
  DatabaseService database;
  CorePersistenceService persistence(&database);
  AppsflyerMono* host = engine::GameObject::Create(AppsflyerMono::kObjectName)->AddComponent<AppsflyerMono>();
  host->Init(&persistence, nullptr);
  const attribution::DeepLink link{"found",    true,
                                   "DeepLink", "DeepLink",
                                   "invite",   {{"deep_link_sub1", "google"}, {"deep_link_sub2", "0123456789abcdef"}}};
  // A full record: the per-key cap of links is what each write carries.
  for (size_t i = 0; i < AppsflyerMono::kMaxLinksPerKey; ++i) host->HandleDeepLink(&link);
  for (auto _ : state) host->HandleDeepLink(&link);
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_AnalyticsGamePayloadWithFullGear)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DeepLinkThroughTheHostAndRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
