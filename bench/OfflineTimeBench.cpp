// The meta and world catch-ups of a large player after an hour away, beside
// the same resume with no time away, when only the refresh requests run. On
// the main island the workers' planting is made up as well. A day away and
// ten years away cost the same.
#include <benchmark/benchmark.h>

#include <optional>
#include <vector>

#include "BenchEngine.h"
#include "core/config/ConfigManager.h"
#include "core/stats/HeroStatTypes.h"
#include "core/stats/UnitStatExtensions.h"
#include "ecs/Contexts.h"
#include "framework/script/VelkScript.h"
#include "game/island/offline/OfflineTimeExtensions.h"
#include "game/world/npcs/CreatePetVSF.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/core/stats/stats.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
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

// Times how a player saved at a fixed moment catches up with the time since. LargePlayer fills the
// contexts once, CatchUp sets the wall clock to that moment plus the time away, and each pass
// calls Resume, which runs the meta catch-up and then the world catch-up. The benchmarks vary only
// the time away and the world id. The player is not rebuilt between passes, so what one resume
// changes is there for the next.
constexpr double kSaved = 1767225600;
constexpr int kOfflinePlants = 1000;
constexpr int kProducers = 100;
constexpr int kCurrencies = 20;
constexpr int kTaskSets = 200;
constexpr int kWorkers = 50;

class LargePlayer {
 public:
  // Two bench_product entries per producer, and one CollectEventRecharge and one TaskSet entity
  // per task set, make the counts below larger than the constants alone suggest.
  explicit LargePlayer(const char* worldId) : worldId(worldId) {
    MetaContext& meta = contexts.meta();
    AddWorkers(meta);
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
    // The three boosters are put in three different states, so the catch-up meets RECHARGE, READY
    // and ACTIVE in one pass.
    meta.SetSeedRain(0, BoosterState::RECHARGE);
    meta.SetDoubleSeed(0, BoosterState::READY);
    meta.SetGiantBooster(0, BoosterState::ACTIVE);
    std::vector<std::pair<DateTime, DateTime>> boosts;
    // Nineteen windows of 300 s, end to end, from 600 s before the save to 5100 s after it. For an
    // hour away, two lie before the save, twelve fill the hour exactly and five come after it.
    for (int i = 0; i < 19; ++i)
      boosts.emplace_back(DateTime::FromUnixSeconds(kSaved - 600 + i * 300),
                          DateTime::FromUnixSeconds(kSaved - 300 + i * 300));
    meta.SetGrowthSpeedBooster(boosts);
    game.SetWorld(worldId);
    game.SetSpawnPlantTimer(0);
    for (int i = 0; i < kOfflinePlants; ++i) game.CreateEntity()->AddPlantProducing(10, 0);
  }
  ~LargePlayer() {
    // The last date is static state outside this object, so it is cleared here as well, lest the
    // next player start with it.
    OfflineTimeExtensions::ClearLastDate();
    contexts.Reset();
  }
  void Resume() {
    // Cleared before each resume, so that a pass works from the saved date given below and not
    // from one left by the pass before.
    OfflineTimeExtensions::ClearLastDate();
    OfflineTimeExtensions::MetaOfflineTime(DateTime::FromUnixSeconds(kSaved));
    OfflineTimeExtensions::WorldOfflineTime(worldId, DateTime::FromUnixSeconds(kSaved));
    // Each resume asks the repeating offers for a refresh; nothing answers here.
    std::vector<MetaEntity*> requests;
    // The requests are copied into a list because destroying them changes the group. Left in place
    // they would pile up, and later passes would carry more entities than earlier ones. This
    // cleanup is part of the timed work in every variant.
    contexts.meta().GetGroup(MetaMatcher::RefreshRepeatingOffers()).GetEntities(requests);
    for (MetaEntity* request : requests) request->Destroy();
  }

  BenchEngine bench;
  Contexts& contexts = Contexts::sharedInstance();
  // Only the pointer is kept, so the text must outlive the player; the callers pass string
  // literals.
  const char* worldId;

 private:
  // Worker items whose passive effect names a worker that plants two bushes
  // a minute; only the main island counts them.
  static void AddWorkers(MetaContext& meta) {
    // Registered before the config whose effect script calls CreatePet. The backslashes in the raw
    // string below belong to the JSON and keep the script's quotes inside its string.
    VelkScript::AddFunction<CreatePetVSF>("CreatePet");
    ConfigManager::LoadJsonData(R"json({
      "bench_worker_item": {"ItemConfig": {"type": "Worker", "passiveEffect": "bench_worker_effect"}},
      "bench_worker_effect": {"ItemEffectConfig": {"effect": "#CreatePet(\"id\":\"bench_worker\")"}},
      "bench_worker": {"WorkerConfig": {"plantDuration": [60], "bushAmount": 2}}
    })json");
    MetaEntity* hero = meta.CreateEntity();
    hero->AddUnitStats({});
    hero->isHeroStats(true);
    UnitStatExtensions::SetBaseValue(hero->unitStats(), HeroStatTypes::SPAWN_TIME, 2.5);
    // At two bushes a minute each, 50 workers come to 100 a minute, or 6000 for an hour away,
    // before any limit applies.
    for (int i = 0; i < kWorkers; ++i) {
      MetaEntity* worker = meta.CreateEntity();
      worker->AddConfigId("bench_worker_item");
      worker->AddItemType("Worker");
      worker->AddLevel(1);
    }
  }
};

void CatchUp(benchmark::State& state, double away, const char* worldId = "bench_world") {
  LargePlayer player(worldId);
  // The clock is set by hand, so each pass sees the same time away; with a running clock it would
  // grow during the benchmark.
  player.bench->wallClock().SetManual(kSaved + away);
  for (auto _ : state) player.Resume();
  // 1000 + 100 + 20 + 400 + 50 = 1570 items a pass. The task sets count twice for their two
  // entities, and the workers count in both worlds, though the side world leaves them out of its
  // catch-up.
  state.SetItemsProcessed(state.iterations() * (kOfflinePlants + kProducers + kCurrencies + 2 * kTaskSets + kWorkers));
  // Read after the last pass, so it shows what all the resumes together left in the timer.
  state.counters["spawnTimer"] = player.contexts.game().spawnPlantTimer().timer;
}

void BM_OfflineCatchUpNoTimeAway_Baseline(benchmark::State& state) { CatchUp(state, 0); }
void BM_OfflineCatchUpLargePlayerHourAway(benchmark::State& state) { CatchUp(state, 3600); }
void BM_OfflineCatchUpMainIslandNoTimeAway_Baseline(benchmark::State& state) { CatchUp(state, 0, "dv_world_main"); }
void BM_OfflineCatchUpLargePlayerMainIslandHourAway(benchmark::State& state) { CatchUp(state, 3600, "dv_world_main"); }
void BM_OfflineCatchUpMainIslandDayAway(benchmark::State& state) { CatchUp(state, 86400, "dv_world_main"); }
void BM_OfflineCatchUpMainIslandTenYearsAway(benchmark::State& state) {
  // Ten years are taken as 3650 days, 315360000 seconds, without leap days.
  CatchUp(state, 3650.0 * 86400, "dv_world_main");
}
BENCHMARK(BM_OfflineCatchUpNoTimeAway_Baseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OfflineCatchUpLargePlayerHourAway)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OfflineCatchUpMainIslandNoTimeAway_Baseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OfflineCatchUpLargePlayerMainIslandHourAway)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OfflineCatchUpMainIslandDayAway)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OfflineCatchUpMainIslandTenYearsAway)->Unit(benchmark::kMicrosecond);

}  // namespace
