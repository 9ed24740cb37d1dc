// The full save of a large player: the records built from the entities,
// written and flushed twice, as the periodic save does it; and the start-up
// load of such a player back into entities.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchEngine.h"
#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/utils/Json.h"
#include "game/player/PlayerDataLoader.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/QuestContext.h"
#include "generated/QuestEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "save/SaveService.h"
#include "save/database/DatabaseService.h"
#include "save/persistence/CorePersistenceService.h"

namespace {

// Both benchmarks reset the shared Contexts, give a SaveService its database and core persistence,
// and set isGameLaunched before any save. The first fills the meta context by hand and times
// SaveAll alone. The second lets LargePlayer build the player, saves it once, and then times Load
// on freshly emptied contexts. Each reads the record under kMetaKey afterwards to report its size
// in KB, and resets the contexts so the next benchmark starts empty.
void BM_SaveServiceSaveAll(benchmark::State& state) {
  BenchEngine engine{/*withDataDir=*/true};
  Contexts& contexts = Contexts::sharedInstance();
  contexts.Reset();
  MetaContext& meta = contexts.meta();
  meta.SetPlayerLevel(40);
  meta.SetStats(StatsData{});
  meta.SetCurrentLevel(40);
  meta.SetCompletedOrder(900);
  const int entities = static_cast<int>(state.range(0));
  for (int i = 0; i < entities; ++i) {
    MetaEntity* currency = meta.CreateEntity();
    currency->AddUniqueId("currency_" + std::to_string(i));
    currency->AddCurrency(i * 1.5);
    currency->AddConfigId("currency");
  }
  // The save service is handed pointers to the two objects before it, so they are declared first
  // and outlive it.
  DatabaseService database;
  CorePersistenceService core{&database};
  SaveService save{&database, &core};
  save.isGameLaunched = true;
  for (auto _ : state) save.SaveAll();
  state.counters["entities"] = entities;
  // The record is dereferenced directly, so this line relies on SaveAll having run at least once
  // in the loop above.
  state.counters["KB"] = static_cast<double>(database.GetData(SaveService::kMetaKey)->size()) / 1024;
  contexts.Reset();
}
BENCHMARK(BM_SaveServiceSaveAll)->Arg(3000)->Unit(benchmark::kMillisecond);

// A player of the default kinds grown large: `n` configured currencies and
// `n` items, each with its configuration.
void LargePlayer(Contexts& contexts, SaveService& save, int n) {
  // The index picks the values: currency_3 starts with an amount of 3, item_3 is a "Hat" and
  // item_4 a "Tool".
  Json config = Json::object();
  for (int i = 0; i < n; ++i) {
    config["currency_" + std::to_string(i)] = {{"CurrencyConfig", {{"initialAmount", i}}}};
    config["item_" + std::to_string(i)] = {{"ItemConfig", {{"type", i % 2 ? "Hat" : "Tool"}}}};
  }
  // The configuration goes in before any entity is made, because the items below refer to it by
  // their config ids.
  ConfigManager::LoadJsonData(config.dump());
  PlayerDataLoader(contexts, save, nullptr).CreateNewPlayer();
  MetaContext& meta = contexts.meta();
  for (int i = 0; i < n; ++i) {
    MetaEntity* item = meta.CreateEntity();
    item->AddConfigId("item_" + std::to_string(i));
    item->AddUniqueId("item_unique_" + std::to_string(i));
    item->AddItem(1, 1, ItemRarity::Common);
  }
}

void BM_LoadPlayerData(benchmark::State& state) {
  BenchEngine engine{/*withDataDir=*/true};
  Contexts& contexts = Contexts::sharedInstance();
  contexts.Reset();
  DatabaseService database;
  CorePersistenceService core{&database};
  SaveService save{&database, &core};
  const int n = static_cast<int>(state.range(0));
  LargePlayer(contexts, save, n);
  // Answers false for every flow name. InitializeCurrencies and Load both receive it, while
  // LargePlayer passes nullptr when it creates the player.
  PlayerDataLoader::FlowCompleted noFlows = [](const std::string&) { return false; };
  PlayerDataLoader(contexts, save, noFlows).InitializeCurrencies(nullptr);
  save.isGameLaunched = true;
  // Saved once, outside the timing: every iteration loads these same records from the database.
  save.SaveAll();
  for (auto _ : state) {
    state.PauseTiming();
    // Load has to start without the entities of the pass before, or of LargePlayer on the first
    // pass. Clearing them is paused out of the measured time.
    contexts.meta().DestroyAllEntities();
    contexts.quest().DestroyAllEntities();
    state.ResumeTiming();
    if (!PlayerDataLoader(contexts, save, noFlows).Load()) state.SkipWithError("the player did not load");
  }
  // Counts whatever meta entities the last Load left, so it can differ from n.
  state.counters["entities"] = static_cast<double>(contexts.meta().count());
  state.counters["KB"] = static_cast<double>(database.GetData(SaveService::kMetaKey)->size()) / 1024;
  contexts.Reset();
}
// 1500 gives 1500 currency and 1500 item configurations, 3000 entries together.
BENCHMARK(BM_LoadPlayerData)->Arg(1500)->Unit(benchmark::kMillisecond);

}  // namespace
