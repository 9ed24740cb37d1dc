// The meta and world catch-ups of a large player after an hour away, beside
// the same resume with no time away, when only the refresh requests run.
#include <benchmark/benchmark.h>

#include <optional>
#include <vector>

#include "BenchEngine.h"
#include "ecs/Contexts.h"
#include "game/core/config/ConfigManager.h"
#include "game/island/offline/OfflineTimeExtensions.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/game/core/currencies/currencies.ecs.h"
#include "generated/game/events/collect_event/collect_event.ecs.h"
#include "generated/game/island/boosters/boosters.ecs.h"
#include "generated/game/island/growth_speed_booster/growth_speed_booster.ecs.h"
#include "generated/game/island/plants/plants.ecs.h"
#include "generated/game/island/production/production.ecs.h"
#include "generated/game/shop/repeating_offers/repeating_offers.ecs.h"
#include "generated/game/tasks/tasks/tasks.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/entities/Group.h"

namespace {

constexpr double kSaved = 1767225600;
constexpr int kPlants = 1000;
constexpr int kProducers = 100;
constexpr int kCurrencies = 20;
constexpr int kTaskSets = 200;

class LargePlayer {
 public:
  LargePlayer() {
    MetaContext& meta = contexts.meta();
    GameContext& game = contexts.game();
    for (int i = 0; i < kCurrencies; ++i) meta.CreateEntity()->AddCurrencyRecharge(0);
    for (int i = 0; i < kTaskSets; ++i) {
      meta.CreateEntity()->AddCollectEventRecharge(0);
      meta.CreateEntity()->AddTaskSet(std::nullopt);
    }
    for (int i = 0; i < kProducers; ++i) {
      MetaEntity* producer = meta.CreateEntity();
      producer->isProducer(true);
      producer->isEstablished(true);
      producer->AddProduce({{"bench_product", 0}, {"bench_product", 0}});
    }
    meta.SetSeedRain(0, BoosterState::RECHARGE);
    meta.SetDoubleSeed(0, BoosterState::READY);
    meta.SetGiantBooster(0, BoosterState::ACTIVE);
    std::vector<std::pair<DateTime, DateTime>> boosts;
    for (int i = 0; i < 19; ++i)
      boosts.emplace_back(DateTime::FromUnixSeconds(kSaved - 600 + i * 300),
                          DateTime::FromUnixSeconds(kSaved - 300 + i * 300));
    meta.SetGrowthSpeedBooster(boosts);
    game.SetWorld("bench_world");
    game.SetSpawnPlantTimer(0);
    for (int i = 0; i < kPlants; ++i) game.CreateEntity()->AddPlantProducing(10, 0);
  }
  ~LargePlayer() {
    OfflineTimeExtensions::ClearLastDate();
    contexts.Reset();
  }
  void Resume() {
    OfflineTimeExtensions::ClearLastDate();
    OfflineTimeExtensions::MetaOfflineTime(DateTime::FromUnixSeconds(kSaved));
    OfflineTimeExtensions::WorldOfflineTime("bench_world", DateTime::FromUnixSeconds(kSaved));
    // Each resume asks the repeating offers for a refresh; nothing answers here.
    std::vector<MetaEntity*> requests;
    contexts.meta().GetGroup(MetaMatcher::RefreshRepeatingOffers()).GetEntities(requests);
    for (MetaEntity* request : requests) request->Destroy();
  }

  BenchEngine bench;
  Contexts& contexts = Contexts::sharedInstance();
};

void CatchUp(benchmark::State& state, double away) {
  LargePlayer player;
  player.bench->wallClock().SetManual(kSaved + away);
  for (auto _ : state) player.Resume();
  state.SetItemsProcessed(state.iterations() * (kPlants + kProducers + kCurrencies + 2 * kTaskSets));
  state.counters["spawnTimer"] = player.contexts.game().spawnPlantTimer().timer;
}

void BM_OfflineCatchUpNoTimeAway_Baseline(benchmark::State& state) { CatchUp(state, 0); }
void BM_OfflineCatchUpLargePlayerHourAway(benchmark::State& state) { CatchUp(state, 3600); }
BENCHMARK(BM_OfflineCatchUpNoTimeAway_Baseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OfflineCatchUpLargePlayerHourAway)->Unit(benchmark::kMicrosecond);

}  // namespace
