// The upgrade of a large old player record through every step, beside the
// same record already at the running version: reading the stored text into
// the record and migrating it, as start-up does before building entities;
// and the whole start-up load of each.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchEngine.h"
#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/utils/Json.h"
#include "game/player/PlayerDataLoader.h"
#include "game/player/migrations/MigrateExtensions.h"
#include "generated/MetaContext.h"
#include "generated/QuestContext.h"
#include "save/GameSaveData.h"
#include "save/SaveService.h"
#include "save/database/DatabaseService.h"
#include "save/persistence/CorePersistenceService.h"

namespace {

constexpr const char* kRunning = "0.105.0";

// `n` items, currencies, events and chain offers of every kind the steps
// look at, with their configuration. Each chain offer has a type of its own,
// unless `clashing`: then they all share one, and the load refuses all but
// the first.
std::string LargeRecord(int n, const std::string& version, bool clashing) {
  Json config = Json::object();
  config["player_levels"] = {{"PlayerLevelConfig", {{"levels", Json::array()}}}};
  for (int i = 0; i < 120; ++i)
    config["player_levels"]["PlayerLevelConfig"]["levels"].push_back({{"requiredXp", 100 + i},
                                                                      {"featureString", i == 7    ? "Equipment"
                                                                                        : i == 12 ? "Pet"
                                                                                                  : "-"}});
  config["map_progression"] = {
      {"MapProgressionConfig", {{"levels", {{{"requirement", 500}}, {{"requirement", 900}}}}}}};
  config["dv_world_main"] = {{"WorldConfig", {{"persist", true}}}};
  Json types = Json::object();
  Json record = {{"appVersion", version}, {"playerLevel", 60}, {"currentLevel", 3}};
  Json& items = record["items"] = Json::array();
  Json& currencies = record["currencies"] = Json::array();
  Json& events = record["inGameEvents"] = Json::array();
  Json& offers = record["chainOffers"] = Json::array();
  for (int i = 0; i < n; ++i) {
    const std::string id = std::to_string(i);
    config["item_" + id] = {{"ItemConfig", {{"type", i % 3 ? "Hat" : "Pet"}}}};
    config["currency_" + id] = {{"CurrencyConfig", {{"initialAmount", 0}}}};
    config["chain_" + id] = {{"ChainOffersConfig", Json::object()}};
    items.push_back({{"Item", {{"piece", 1}, {"level", 1}, {"rarity", 1}}},
                     {"UniqueId", {{"id", "item_unique_" + id}}},
                     {"ConfigId", {{"id", "item_" + id}}},
                     {"EquippedItem", {{"slotId", "Hat"}, {"slotIndex", i % 4}}}});
    currencies.push_back({{"Currency", {{"amount", i}}}, {"UniqueId", {{"id", i == 0 ? "xp" : "currency_" + id}}}});
    events.push_back({{"UniqueId", {{"id", "event_" + id}}},
                      {"InGameEventStatus", {{"value", 2}}},
                      {"LiveInGameEvent", {{"teaseDate", "2025-01-01T00:00:00Z"}}}});
    const std::string type = clashing || i == 0 ? "spring" : "spring_" + id;
    types[type] = Json::object();
    offers.push_back({{"UniqueId", {{"id", "chain_" + id}}},
                      {"ChainOffers", {{"type", type}, {"endDate", "2026-03-05T00:00:00Z"}}}});
  }
  config["chain_offer_data"] = {{"ChainOfferData", {{"offers", types}}}};
  record["featureUnlock"] = {{"MetaFeatureUnlock", {{"unlockedFeatures", Json::array()}}}};
  record["mapProgression"] = {{"MapProgression", {{"currentIndex", 0}, {"progression", 5}}}};
  record["shopData"] = {{"expiredProducts", {{"dv_iap_pirate_pack", Json::array()}}}};
  ConfigManager::LoadJsonData(config.dump());
  return record.dump();
}

// A build newer than every step over a fresh data folder, and the stored text.
struct Bench {
  Bench(int n, const char* version, bool clashing = false) {
    engine->application().version = kRunning;
    contexts.Reset();
    text = LargeRecord(n, version, clashing);
  }
  ~Bench() { contexts.Reset(); }

  BenchEngine engine{/*withDataDir=*/true};
  Contexts& contexts = Contexts::sharedInstance();
  DatabaseService database;
  CorePersistenceService core{&database};
  SaveService save{&database, &core};
  std::string text;
};

// Reading and migrating the record, with the save service the steps write through.
void BM_MigratePlayer(benchmark::State& state, const char* version) {
  Bench bench(static_cast<int>(state.range(0)), version);
  Contexts& contexts = bench.contexts;
  bench.database.SetData("dv_world_main", R"({"buildingUnlocking": {"BuildingUnlockProgression": {}}})", true);
  MigrationServices services;
  services.meta = &contexts.meta();
  services.save = &bench.save;
  for (auto _ : state) {
    state.PauseTiming();
    contexts.meta().DestroyAllEntities();
    state.ResumeTiming();
    MetaSaveData record;
    FromJson(Json::parse(bench.text), record);
    benchmark::DoNotOptimize(MigrateExtensions::PlayerMigration(services).Migrate(record));
  }
  state.counters["KB"] = static_cast<double>(bench.text.size()) / 1024;
}
BENCHMARK_CAPTURE(BM_MigratePlayer, from_0_10_0, "0.10.0")->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MigratePlayer, current, kRunning)->Arg(2000)->Unit(benchmark::kMillisecond);

// The whole start-up load of the stored record into entities; with
// `clashing`, the load that refuses every chain offer but one.
void LoadPlayer(benchmark::State& state, const char* version, bool clashing) {
  Bench bench(static_cast<int>(state.range(0)), version, clashing);
  Contexts& contexts = bench.contexts;
  PlayerDataLoader::FlowCompleted noFlows = [](const std::string&) { return false; };
  for (auto _ : state) {
    state.PauseTiming();
    contexts.meta().DestroyAllEntities();
    contexts.quest().DestroyAllEntities();
    bench.database.SetData(SaveService::kMetaKey, bench.text, false);
    state.ResumeTiming();
    if (!PlayerDataLoader(contexts, bench.save, noFlows).Load()) state.SkipWithError("the player did not load");
  }
}

void BM_LoadMigratedPlayer(benchmark::State& state, const char* version) { LoadPlayer(state, version, false); }
void BM_LoadPlayerRefusingOffers(benchmark::State& state, const char* version) { LoadPlayer(state, version, true); }
BENCHMARK_CAPTURE(BM_LoadMigratedPlayer, from_0_10_0, "0.10.0")->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadMigratedPlayer, current, kRunning)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadPlayerRefusingOffers, current, kRunning)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
