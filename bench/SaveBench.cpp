// The full save of a large player: the records built from the entities,
// written and flushed twice, as the periodic save does it.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchEngine.h"
#include "ecs/Contexts.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/QuestContext.h"
#include "generated/QuestEntity.h"
#include "generated/game/core/config/config.ecs.h"
#include "generated/game/core/currencies/currencies.ecs.h"
#include "generated/game/core/player_level/player_level.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "save/SaveService.h"
#include "save/database/DatabaseService.h"
#include "save/persistence/CorePersistenceService.h"

namespace {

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
  DatabaseService database;
  CorePersistenceService core{&database};
  SaveService save{&database, &core};
  save.isGameLaunched = true;
  for (auto _ : state) save.SaveAll();
  state.counters["entities"] = entities;
  state.counters["KB"] = static_cast<double>(database.GetData(SaveService::kMetaKey)->size()) / 1024;
  contexts.Reset();
}
BENCHMARK(BM_SaveServiceSaveAll)->Arg(3000)->Unit(benchmark::kMillisecond);

}  // namespace
