// What the advert revenue records cost: 1,000 paid impressions through the
// ads service's records and the adapter's totals, whose core-persistence
// writes are whole JSON values, beside an empty headless frame; and one
// rewarded advert from its load to its close against the ad network on
// loopback.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "BenchEngine.h"
#include "framework/services/MonoService.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/MediationClient.h"
#include "platform/ads/server/AdNetworkServer.h"
#include "platform/local_services/EventLog.h"
#include "save/database/DatabaseService.h"
#include "save/persistence/CorePersistenceService.h"
#include "services/ads/ads_service/AdsAnalytics.h"
#include "services/ads/ads_service/AdsAnalyzer.h"
#include "services/ads/analytics/AnalyticsService.h"
#include "services/ads/att/AttService.h"
#include "services/ads/mediation/MaxAnalytics.h"

namespace {

// The record keepers wired together without a game. The constructor follows the dependencies: each
// object takes raw pointers to ones made before it, so the order of its lines matters.
struct Records {
  Records() {
    persistence = std::make_unique<CorePersistenceService>(&database);
    analytics = std::make_unique<AnalyticsService>(persistence.get(), &att, nullptr, AnalyticsAdapterMap());
    analytics->OnInit();
    counters = std::make_unique<AdsAnalytics>(persistence.get(), analytics.get());
    analyzer = std::make_unique<AdsAnalyzer>(persistence.get(), analytics.get(), counters.get());
    totals = std::make_unique<MaxAnalytics>(persistence.get(), analytics.get(), nullptr);
  }
  // Declared first and so destroyed last: persistence holds its address, and the services below
  // hold pointers to persistence. Members go in reverse order, totals first.
  DatabaseService database;
  AttService att{nullptr, true};
  std::unique_ptr<CorePersistenceService> persistence;
  std::unique_ptr<AnalyticsService> analytics;
  std::unique_ptr<AdsAnalytics> counters;
  std::unique_ptr<AdsAnalyzer> analyzer;
  std::unique_ptr<MaxAnalytics> totals;
};

// The baseline to subtract from the revenue benchmark, which also runs one frame per iteration.
void BM_AdsEmptyFrame(benchmark::State& state) {
  BenchEngine engine;
  for (auto _ : state) engine->Frame();
}
BENCHMARK(BM_AdsEmptyFrame);

// The reported time is for the whole batch: 3,000 record calls and one frame. The records are made
// once, so their totals carry over from one iteration to the next.
void BM_AdsFrameWith1000RevenueReports(benchmark::State& state) {
  BenchEngine engine;
  Records records;
  // At 0.0125 an impression, one iteration reports a revenue of 12.5 to each of the two revenue
  // records.
  ads::ImpressionInfo impression{0.0125, "Isles Video", "unit", "REWARDED", "isles_REWARDED"};
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      records.counters->SendRewardedWatchedEvent("bench");
      records.analyzer->OnRewardedAdRevenuePaidEvent("unit", impression.revenue);
      records.totals->OnRewardedRevenuePaid("unit", impression);
    }
    engine->Frame();
  }
}
BENCHMARK(BM_AdsFrameWith1000RevenueReports)->Unit(benchmark::kMillisecond);

void BM_AdsRewardedShowOnLoopback(benchmark::State& state) {
  BenchEngine engine;
  // The process id in the name keeps two runs at the same time out of each other's folder.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("isles-ads-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  {
    auto log = std::make_shared<local_services::EventLog>(dir / "events.jsonl");
    ads_server::AdNetworkServer network("bench-key", log);
    network.SetDuration(0);
    std::string error;
    if (!network.Start(error)) {
      // SkipWithError only marks the run as failed and does not leave the function, so the return
      // is needed.
      state.SkipWithError(error.c_str());
      return;
    }
    ads::MediationClient client(ads::MediationSettings{network.url()});
    client.SetSdkKey("bench-key");
    client.Initialize();
    // Runs no frame when the condition already holds. There is no frame limit, so the condition
    // must be one that running frames will bring about. The yield gives other threads a turn
    // between frames.
    auto frameUntil = [&](auto done) {
      while (!done()) {
        engine->Frame();
        std::this_thread::yield();
      }
    };
    // Waiting here keeps the client's start-up out of the timed loop.
    frameUntil([&] { return client.IsInitialized(); });
    for (auto _ : state) {
      client.LoadRewarded("bench-unit");
      frameUntil([&] { return client.IsRewardedReady("bench-unit"); });
      client.ShowRewarded("bench-unit");
      // showing() can be null while no advert is up, so it is tested before closeShown() is read.
      frameUntil([&] { return client.showing() != nullptr && client.showing()->closeShown(); });
      client.showing()->PressClose();
      // Gives the close a frame inside the timing before the next iteration loads again.
      engine->Frame();
    }
  }
  // The block above has ended by now, so the client and the server are destroyed before the folder
  // goes.
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_AdsRewardedShowOnLoopback)->Unit(benchmark::kMillisecond);

}  // namespace
