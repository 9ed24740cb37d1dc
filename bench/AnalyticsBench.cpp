// What a game event costs on its way to the sending SDKs: the event index,
// the routing, and the flattening of the event with the 26 game and 18 app
// payload fields in both sending destinations, beside the route-only path
// the game had before flattening.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchEngine.h"
#include "save/database/DatabaseService.h"
#include "save/persistence/CorePersistenceService.h"
#include "services/ads/analytics/AbstractAnalyticsAdapter.h"
#include "services/ads/analytics/AnalyticsFlattening.h"
#include "services/ads/analytics/AnalyticsService.h"
#include "services/ads/att/AttService.h"
#include "tests/support/AllocationCounting.h"

namespace {

// Flattens as both sending adapters do, and keeps the result from the
// optimiser; the SDK client's own queueing is left out.
template <int N>
class Flattening final : public AbstractAnalyticsAdapter {
 public:
  // The mask goes to the base class. N is not used in the body: it only makes Flattening<1> and
  // Flattening<2> different types.
  explicit Flattening(AnalyticsEventType mask) : AbstractAnalyticsAdapter(mask) {}
  void TrackCustomEvent(const std::string&, const Json& data, const PayloadRegistry& app,
                        const PayloadRegistry& game) override {
    // FlattenEvent takes the game payload before the app payload, the reverse of this method's
    // parameters. Both have the same type, so the compiler would not notice a swap.
    FlatEvent fields = FlattenEvent(data, game, app);
    benchmark::DoNotOptimize(fields);
  }
};

// Overrides nothing, so an event gets the base class's own TrackCustomEvent and no flattening. N
// again only tells the types apart.
template <int N>
class RouteOnly final : public AbstractAnalyticsAdapter {
 public:
  using AbstractAnalyticsAdapter::AbstractAnalyticsAdapter;
};

constexpr AnalyticsEventType kAttribution =
    AnalyticsEventType::Standard | AnalyticsEventType::Critical | AnalyticsEventType::Framework;
// Adds Basic and Ad to the attribution mask. Standard is in both masks, so the tracked "economy"
// event concerns both sending adapters.
constexpr AnalyticsEventType kEvery = kAttribution | AnalyticsEventType::Basic | AnalyticsEventType::Ad;

// The analytics service with its payloads and four adapters. Only the `flatten` choice differs
// between setups, so the gap between their results is the cost of flattening.
struct Analytics {
  explicit Analytics(bool flatten) {
    persistence = std::make_unique<CorePersistenceService>(&database);
    AnalyticsAdapterMap adapters;
    // Both branches use the same masks in the same order; changing one alone would make the
    // comparison uneven.
    if (flatten) {
      adapters.Add(std::make_unique<Flattening<1>>(kAttribution));
      adapters.Add(std::make_unique<Flattening<2>>(kEvery));
    } else {
      adapters.Add(std::make_unique<RouteOnly<1>>(kAttribution));
      adapters.Add(std::make_unique<RouteOnly<2>>(kEvery));
    }
    // Added in both setups, so each registers four adapters, two of them with the mask None.
    adapters.Add(std::make_unique<RouteOnly<3>>(AnalyticsEventType::None));
    adapters.Add(std::make_unique<RouteOnly<4>>(AnalyticsEventType::None));
    service = std::make_unique<AnalyticsService>(persistence.get(), &att, nullptr, std::move(adapters));
    service->OnInit();  // 15 built-in app fields
    // With the 15 built-in fields, these three make the 18 app fields.
    service->AddToAppPayload("appsflyer_id", [] { return Json("1767225600000-1234567"); });
    service->AddToAppPayload("user_id", [] { return Json("4e608b64-49ab-675b-5996-ff417fe1539d"); });
    service->AddToAppPayload("install_date", [] { return Json("2026-01-01 00:00:00"); });
    for (int i = 0; i < 26; ++i) {
      const std::string key = "game_" + std::to_string(i);
      // The remainder picks the kind of value, so the payload mixes integers, fractions and
      // strings: game_3 gives 3000, game_4 gives 1.0 and game_5 gives "game_5_value". Of the 26
      // fields, nine are integers, nine fractions and eight strings. The lambdas capture by value
      // because they outlive the loop.
      if (i % 3 == 0)
        service->AddToGamePayload(key, [i] { return Json(i * 1000); });
      else if (i % 3 == 1)
        service->AddToGamePayload(key, [i] { return Json(i * 0.25); });
      else
        service->AddToGamePayload(key, [key] { return Json(key + "_value"); });
    }
  }

  DatabaseService database;
  std::unique_ptr<CorePersistenceService> persistence;
  AttService att{nullptr, true};
  std::unique_ptr<AnalyticsService> service;
};

// Shared body of the four benchmarks. The engine is made first and so outlives the analytics.
void Track(benchmark::State& state, bool flatten, int eventsPerIteration) {
  BenchEngine engine;
  Analytics analytics(flatten);
  const Json economy = {
      {"currency", "coin"}, {"amount", 125}, {"balance", 48210}, {"source", "order"}, {"multiplier", 1.5}};
  std::int64_t allocated = 0;
  for (auto _ : state) {
    // A new counter for each iteration, read after the last event, so the set-up above is not
    // counted.
    const AllocationCounter counter;
    for (int i = 0; i < eventsPerIteration; ++i)
      analytics.service->TrackCustomEvent("economy", economy, AnalyticsEventType::Standard);
    allocated += counter.allocations();
  }
  // The division by events happens here and the division by iterations inside kAvgIterations. With
  // 6,000 allocations over 10 iterations of 200 events, 6,000 / 200 = 30, and 30 / 10 gives 3 per
  // event.
  state.counters["allocs_per_event"] =
      benchmark::Counter(static_cast<double>(allocated) / eventsPerIteration, benchmark::Counter::kAvgIterations);
  // Counts events and not iterations, so the rates of the 1-event and 200-event runs can be
  // compared.
  state.SetItemsProcessed(state.iterations() * eventsPerIteration);
}

void BM_AnalyticsOneEventFlattened(benchmark::State& state) { Track(state, true, 1); }
void BM_AnalyticsOneEventRouteOnly(benchmark::State& state) { Track(state, false, 1); }
void BM_Analytics200EconomyEventsFlattened(benchmark::State& state) { Track(state, true, 200); }
void BM_Analytics200EconomyEventsRouteOnly(benchmark::State& state) { Track(state, false, 200); }

BENCHMARK(BM_AnalyticsOneEventFlattened);
BENCHMARK(BM_AnalyticsOneEventRouteOnly);
BENCHMARK(BM_Analytics200EconomyEventsFlattened)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Analytics200EconomyEventsRouteOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
