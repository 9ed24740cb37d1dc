// One frame of the shop's systems over 500 live products, half with a
// lifetime and half with an advert refill counting down: allocations per
// frame, and how many timers were replaced (whole-second changes only).
#include <benchmark/benchmark.h>

#include <string>

#include "BenchEngine.h"
#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "game/shop/shop/ShopSystems.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "platform/engine/Concat.h"
#include "platform/entities/Collector.h"
#include "platform/entities/Group.h"
#include "tests/support/AllocationCounting.h"

namespace {

// Builds a shop configuration of this many products, lets the shop's systems run through a
// warm-up, and then measures single frames. Two things are counted side by side: an
// AllocationCounter around Execute and Cleanup, and a collector that gathers the products whose
// timer components changed. Both are summed over the run and divided by the iterations at the end.
constexpr int kProducts = 500;

void ShopSystemsFrame(benchmark::State& state) {
  BenchEngine e;
  Contexts& contexts = Contexts::sharedInstance();
  contexts.Reset();
  std::string config = "{";
  for (int i = 0; i < kProducts; ++i) {
    // Even indexes become timed products and odd ones rewarded, 250 of each: p0 has a duration, p1
    // a rewarded video. The comma is written before every entry but the first, which keeps the
    // JSON valid.
    config +=
        engine::Concat(i ? ",\"p" : "\"p", std::to_string(i), "\": {\"ShopProductConfig\": {\"purchaseAmount\": -1},",
                       i % 2 ? "\"RewardedShopProductConfig\": {\"rewardedVideo\": 3, \"rewardedVideoTime\": 100000}}"
                             : "\"TimedShopProductConfig\": {\"duration\": 100000}}");
  }
  ConfigManager::LoadJsonData(config + "}");
  MetaContext& meta = contexts.meta();
  meta.SetPurchasedProducts({}, {});
  ShopSystems systems(contexts);
  systems.Initialize();
  e->Frame();
  systems.Execute();
  // The systems have run once by now; this loop finds the rewarded products by their counter
  // component and gives each a refresh time to count down.
  for (MetaEntity* product : meta.GetGroup(MetaMatcher::RewardedCounter()).GetEntities<MetaEntity>())
    product->AddRewardedRefreshTime(100000.5);
  // Warm-up: the groups' buffers reach their size.
  for (int i = 0; i < 60; ++i) {
    e->Frame();
    systems.Execute();
    systems.Cleanup();
  }
  // Created after the warm-up, so the changes made during it are not collected.
  auto replaced =
      meta.CreateCollector(MetaMatcher::AnyOf(MetaMatcher::TimedShopProduct(), MetaMatcher::RewardedRefreshTime()));
  int64_t replaces = 0;
  int64_t made = 0;
  for (auto _ : state) {
    // The engine frame moves the clock on. It is inside the measured time but outside the
    // allocation counter.
    e->Frame();
    {
      const AllocationCounter counter;
      systems.Execute();
      systems.Cleanup();
      made += counter.allocations();
    }
    // The collector is emptied after each reading; otherwise products of earlier frames would be
    // counted again.
    replaces += static_cast<int64_t>(replaced->count());
    replaced->ClearCollectedEntities();
  }
  // Stops the collecting before the teardown and the reset touch the same entities.
  replaced->Deactivate();
  state.counters["products"] = kProducts;
  state.counters["allocs/frame"] = static_cast<double>(made) / static_cast<double>(state.iterations());
  state.counters["replaces/frame"] = static_cast<double>(replaces) / static_cast<double>(state.iterations());
  systems.TearDown();
  contexts.Reset();
}

}  // namespace

BENCHMARK(ShopSystemsFrame)->Unit(benchmark::kMicrosecond);
