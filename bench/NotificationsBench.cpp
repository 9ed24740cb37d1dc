// The schedule a pause sends, over a main-island player with 40 workers and
// every event, booster and offer present: into the notification file, into
// memory only, and with notifications switched off (the schedule's reading
// and arithmetic alone), each with its allocations.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "BenchEngine.h"
#include "app/notifications/NotificationHandlerService.h"
#include "app/scripting/ScriptFunctionTable.h"
#include "core/config/ConfigManager.h"
#include "core/stats/HeroStatTypes.h"
#include "core/stats/UnitStatExtensions.h"
#include "ecs/Contexts.h"
#include "framework/services/MonoService.h"
#include "game/combat/items/ItemExtensions.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/core/stats/stats.ecs.h"
#include "generated/game/events/butterfly/butterfly.ecs.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "generated/game/island/boosters/boosters.ecs.h"
#include "generated/game/island/golden_bush/golden_bush.ecs.h"
#include "generated/game/island/plants/plants.ecs.h"
#include "generated/game/island/premium_land/premium_land.ecs.h"
#include "generated/game/island/premium_sea/premium_sea.ecs.h"
#include "generated/game/shop/pirate_offers/pirate_offers.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "save/database/DatabaseService.h"
#include "save/persistence/CorePersistenceService.h"
#include "services/engagement/notifications/NotificationService.h"
#include "services/engagement/time/TimeService.h"
#include "tests/support/AllocationCounting.h"
#include "ui/localization/LocalizationService.h"

namespace {

// Times OnPause(true) for a player whose data is laid out beforehand. PauseSchedule loads the JSON
// from Config, fills the meta and game contexts with entities that refer to its ids, wires the
// services together and then repeats the pause, adding up the allocations. The three wrappers at
// the end differ only in whether notifications are enabled and whether the service gets a file
// path. The contexts are one shared instance, so they are reset both before the setup and after
// the loop.
constexpr int kWorkers = 40;
constexpr int kEvents = 6;

// The raw string leaves the outermost object open: the loops append entries that each begin with a
// comma, and the return adds the closing brace. An appended entry must keep that form, or the text
// is no longer valid JSON.
std::string Config() {
  std::string json = R"({"dv_world_main": {"WorldConfig": {"persist": true}},
    "npc": {"WorkerConfig": {"plantDuration": [8, 7, 6], "bushAmount": 3}},
    "boosters": {"SeedRainConfig": {"rechargeDuration": 900}, "DoubleSeedConfig": {"rechargeDuration": 600},
                 "GiantBoosterConfig": {"rechargeDuration": 1200}},
    "golden": {"GoldenBushConfig": {"levels": [{"level": 1, "duration": 600, "amountPerDuration": 2, "maxAmount": 6}]}},
    "land": {"PremiumLandConfig": {"spawnData": {"gems": {"maxObjectPerDay": 3}}}},
    "sea": {"PremiumSeaConfig": {"maxCrate": 3, "maxCratePerDay": 5, "crateSpawnTime": 300}},
    "reminder": {"NotificationConfig": {"titles": ["Notification/board_title", "Notification/energy_title"],
                                        "body": "Come back", "duration": 3600}})";
  for (int i = 0; i < kWorkers; ++i) {
    const std::string id = "worker_" + std::to_string(i);
    // Each worker gives two entries: worker_0 is the item and names worker_0_effect, which holds
    // the script. The tripled backslashes leave an escaped quote in the JSON, so the parsed script
    // reads #CreatePet("id":"npc"), and npc is the WorkerConfig entry above.
    json += ",\"" + id + "\": {\"ItemConfig\": {\"type\": \"Worker\", \"allowDuplicate\": true, \"passiveEffect\": \"" +
            id + "_effect\"}}, \"" + id +
            "_effect\": {\"ItemEffectConfig\": {\"effect\": \"#CreatePet(\\\"id\\\":\\\"npc\\\")\"}}";
  }
  for (int i = 0; i < kEvents; ++i)
    json += ",\"event_" + std::to_string(i) + "\": {\"InGameEventConfig\": {\"worldId\": \"dv_world_main\"}}";
  return json + "}";
}

void PauseSchedule(benchmark::State& state, bool enabled, bool toFile) {
  BenchEngine e(true);
  Contexts& contexts = Contexts::sharedInstance();
  contexts.Reset();
  // The worker effects are scripts that call CreatePet, so the functions are registered before the
  // config that names them is loaded.
  ScriptFunctionTable::RegisterAll();
  ConfigManager::LoadJsonData(Config());
  MetaContext& meta = contexts.meta();
  GameContext& game = contexts.game();
  meta.SetPlayerLevel(1);
  meta.SetStats(StatsData{});
  MetaEntity* hero = meta.CreateEntity();
  UnitStatsComponent stats;
  UnitStatExtensions::SetBaseValue(stats, HeroStatTypes::BOARD_LIMIT, 60);
  UnitStatExtensions::SetBaseValue(stats, HeroStatTypes::SPAWN_TIME, 4);
  hero->AddUnitStats(stats.dict);
  hero->isHeroStats(true);
  // The ids worker_0 to worker_39 must match the entries Config writes; both loops count to
  // kWorkers.
  for (int i = 0; i < kWorkers; ++i)
    ItemExtensions::CreateItem(meta, "worker_" + std::to_string(i), ItemRarity::Common, true);
  game.SetWorld("dv_world_main");
  for (int i = 0; i < 20; ++i) game.CreateEntity()->isPlant(true);
  game.SetGoldenBushTimer(100);
  TimeService time(nullptr);
  // One reading of the clock serves every date below, so their distances are exact: the three
  // dates of an event lie 3600 s before it, 600 s after it and 86400 s after it.
  const DateTime now = time.UtcNow();
  for (int i = 0; i < kEvents; ++i) {
    MetaEntity* event = meta.CreateEntity();
    event->AddUniqueId("event_" + std::to_string(i));
    // Events 0, 2 and 4 are Started, events 1, 3 and 5 are Teaser, so the schedule meets both
    // states.
    event->AddInGameEventStatus(i % 2 == 0 ? InGameEventStatusComponent_Status::Started
                                           : InGameEventStatusComponent_Status::Teaser);
    event->AddLiveInGameEvent(now.AddSeconds(-3600), now.AddSeconds(600), now.AddSeconds(86400));
  }
  meta.SetButterflyEvent(now.AddSeconds(5000), ButterflyEventState::ACTIVE);
  meta.SetSeedRain(100, BoosterState::RECHARGE);
  meta.SetDoubleSeed(50, BoosterState::RECHARGE);
  meta.SetGiantBooster(10, BoosterState::RECHARGE);
  meta.SetPremiumLand(now, {});
  meta.SetPirateOffer("offer", now.AddSeconds(7200));
  meta.SetPremiumSea(0, 0, now);
  // The services hold each other by plain pointers. Each is declared after the ones it is given,
  // so on leaving the function the handler goes first and nothing points at a service already
  // gone.
  MonoService mono;
  mono.OnInit();
  DatabaseService database;
  CorePersistenceService core(&database);
  LocalizationService localization(&core);
  NotificationService notification(&core, &mono, toFile ? e.dataDir() / "notifications.json" : std::filesystem::path());
  notification.OnInit();
  notification.EnableNotifications(enabled);
  NotificationHandlerService handler(&notification, &mono, &localization, &time);
  std::int64_t allocated = 0;
  for (auto _ : state) {
    // A fresh counter in each pass keeps the allocations of the setup out of the sum.
    const AllocationCounter counter;
    // No resume comes in between, so from the second pass on a pause follows an earlier pause and
    // meets whatever schedule that one left.
    handler.OnPause(true);
    allocated += counter.allocations();
  }
  // kAvgIterations divides the sum by the number of passes: 1200 allocations over 100 pauses show
  // as 12.
  state.counters["allocs_per_pause"] =
      benchmark::Counter(static_cast<double>(allocated), benchmark::Counter::kAvgIterations);
  // The notification service ends before the MonoService it was given.
  notification.OnDestroy();
  mono.OnDestroy();
  contexts.Reset();
}

void PauseScheduleToFile(benchmark::State& state) { PauseSchedule(state, true, true); }
void PauseScheduleInMemory(benchmark::State& state) { PauseSchedule(state, true, false); }
void PauseScheduleSwitchedOff(benchmark::State& state) { PauseSchedule(state, false, false); }
BENCHMARK(PauseScheduleToFile);
BENCHMARK(PauseScheduleInMemory);
BENCHMARK(PauseScheduleSwitchedOff);

}  // namespace
