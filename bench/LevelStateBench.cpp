// Entering and leaving a world with a large record: restoring and migrating
// it, building the island, then saving it and removing the level again;
// beside the same round on a small record, and beside a round whose board
// still holds the stored plants, so the restore refuses every one of them.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchEngine.h"
#include "app/scripting/ScriptFunctionTable.h"
#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "game/world/level/EnteringLevelGameStateSystem.h"
#include "game/world/level/ExitedLevelGameStateSystem.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/camera/camera.ecs.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/gamestates/gamestates.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/core/stats/stats.ecs.h"
#include "generated/game/combat/combat/combat.ecs.h"
#include "generated/game/island/board/board.ecs.h"
#include "generated/game/island/plants/plants.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "generated/game/world/orders/orders.ecs.h"
#include "platform/entities/Group.h"
#include "save/SaveService.h"
#include "save/database/DatabaseService.h"
#include "save/persistence/CorePersistenceService.h"

namespace {

// A round is driven by hand: a state entity is flagged, the entering or exited system is executed
// on it, and marked entities are cleared, with no engine frame run. `EnterAndExit` first makes the
// record by entering once, adding plants and orders and leaving; after that each timed exit stores
// what the next entry restores. The two benchmarks differ only in whether the plants leave with
// the level. In this config the world persists, and its limit of 5000 lies above the largest run's
// 2000 plants.
constexpr const char* kLevelStateConfig = R"json({
  "pa_a": {"PlantConfig": {"spawnChance": 1, "harvestTimes": [1, 2, 3]}},
  "pa_b": {"PlantConfig": {"spawnChance": 1, "harvestTimes": [1, 2, 3]}},
  "bench_world": {"WorldConfig": {"spawnTime": 2, "currency": "gold", "persist": true, "hasHero": true,
    "spawnPlantFuncScript": "#RandomMaterials(\"ids\":[\"pa_a\",\"pa_b\"],\"materialLevel\":1,\"level\":2)",
    "orderFuncScript": "#FixedOrder(\"orderMinReq\":1,\"orderMaxReq\":2,\"orderMinType\":1,\"orderMaxType\":1,\"richTraderChance\":0)",
    "boardFuncScript": "#FixedBoard(\"sizeX\":20,\"sizeY\":20,\"limit\":5000,\"cameraSize\":5)"}}
})json";

// Makes a new state entity for `bench_world`. Only the phase "entering" sets a phase flag here;
// callers flag the exit later on the same entity, and must destroy it themselves.
GameEntity* Request(GameContext& game, const char* phase) {
  GameEntity* state = game.CreateEntity();
  state->isLevelGameState(true);
  state->AddLoadWorld("bench_world");
  if (std::string(phase) == "entering") state->isOnEnteringGameState(true);
  return state;
}

// Destroys what the systems only marked, which would otherwise pile up from round to round. The
// group is copied into a vector first, because destroying an entity changes the group.
void EndFrame(GameContext& game) {
  std::vector<GameEntity*> flagged;
  for (GameEntity* e : game.GetGroup(GameMatcher::Destroyed()).GetEntities(flagged)) e->Destroy();
}

void EnterAndExit(benchmark::State& state, bool plantsStay) {
  BenchEngine engine{/*withDataDir=*/true};
  Contexts& contexts = Contexts::sharedInstance();
  contexts.Reset();
  ScriptFunctionTable::RegisterAll();
  ConfigManager::LoadJsonData(kLevelStateConfig);
  MetaContext& meta = contexts.meta();
  meta.SetPlayerLevel(2);
  meta.SetStats(StatsData{});
  MetaEntity* hero = meta.CreateEntity();
  hero->AddUnitStats({});
  hero->isHeroStats(true);
  contexts.game().CreateEntity()->AddCamera({});
  // The database comes first because the two services below hold pointers to it, and locals are
  // destroyed in reverse order.
  DatabaseService database;
  CorePersistenceService core{&database};
  SaveService save{&database, &core};
  save.isGameLaunched = true;
  EnteringLevelGameStateSystem entering(contexts, &save);
  ExitedLevelGameStateSystem exited(contexts, &save);
  GameContext& game = contexts.game();

  // The record: `n` board plants and n / 10 open orders.
  const int n = static_cast<int>(state.range(0));
  GameEntity* level = Request(game, "entering");
  entering.Execute();
  for (int i = 0; i < n; ++i) {
    GameEntity* plant = game.CreateEntity();
    plant->isPlant(true);
    // A board object goes with the level it was stored from.
    plant->isBoardObject(!plantsStay);
    plant->AddConfigId(i % 2 == 0 ? "pa_a" : "pa_b");
    plant->AddUniqueId("plant_" + std::to_string(i));
    // Rows of 40, 0.1 apart, so no two plants share a spot: plant 45 lands at x 0.5, y 0.1.
    plant->AddPosition(engine::Vec3{static_cast<float>(i % 40) * 0.1f, static_cast<float>(i / 40) * 0.1f, 0});
    plant->AddHealth(1, 2);
    // Every tenth plant brings an order, starting with plant 0: 20 plants give 2 orders, 2000 give
    // 200.
    if (i % 10 == 0) {
      GameEntity* order = game.CreateEntity();
      order->isCustomerOrder(true);
      order->AddUniqueId("order_" + std::to_string(i));
      order->AddOrder(OrderedMap<std::string, int32_t>{{"pa_a", 3}, {"pa_b", 2}});
    }
  }
  // Leaving once, still untimed, writes the record that the first timed entry reads.
  level->isOnExitedGameState(true);
  exited.Execute();
  level->Destroy();
  EndFrame(game);

  // The whole round is timed, cleanup included.
  for (auto _ : state) {
    level = Request(game, "entering");
    entering.Execute();
    level->isOnExitedGameState(true);
    exited.Execute();
    level->Destroy();
    EndFrame(game);
  }
  state.counters["plants"] = n;
  // Read after the last exit, so this is the size of the record as last saved under the world's
  // name.
  state.counters["KB"] = static_cast<double>(database.GetData("bench_world")->size()) / 1024;
  contexts.Reset();
}

void BM_LevelEntryAndExit(benchmark::State& state) { EnterAndExit(state, false); }
void BM_LevelEntryRefusingPlants(benchmark::State& state) { EnterAndExit(state, true); }
BENCHMARK(BM_LevelEntryAndExit)->Arg(20)->Arg(2000)->Unit(benchmark::kMillisecond);
// Run only at 2000, to be set against the same size above.
BENCHMARK(BM_LevelEntryRefusingPlants)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
