// A frame of the board and plant systems on a full board, and an empty board
// filled in one frame, each beside the same work on a tenth of the plants;
// and the level's whole system list on a full board, beside the same frame
// on an empty one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "BenchEngine.h"
#include "BenchIsland.h"
#include "app/scripting/ScriptFunctionTable.h"
#include "core/config/ConfigManager.h"
#include "core/stats/HeroStatTypes.h"
#include "core/stats/UnitStatExtensions.h"
#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/VelkScript.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "game/island/board/BoardGameContextExtensions.h"
#include "game/island/board/InitializeBoardObjectSystem.h"
#include "game/island/board/UpgradeBoardSystem.h"
#include "game/island/plants/ProducePlantSystem.h"
#include "game/island/plants/SpawnPlantSystem.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "game/world/level/BoardChangeSystem.h"
#include "game/world/level/LevelSystems.h"
#include "game/world/level/metrics/MetricsSystem.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/camera/camera.ecs.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/gamestates/gamestates.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/core/stats/stats.ecs.h"
#include "generated/game/island/board/board.ecs.h"
#include "generated/game/island/plants/plants.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/entities/Group.h"

namespace {

class BenchPlant final : public AbstractVelkScriptFunction {
 public:
  ScriptValue Execute(FunctionData*) const override { return ScriptValue("bench_plant"); }
};

// The board's systems over a main board whose plant limit is `limit`; the
// plant kind takes a very long time to grow, so plants stay growing.
class Island {
 public:
  explicit Island(int limit) {
    VelkScript::AddFunction<BenchPlant>("BoardBenchPlant");
    ConfigManager::LoadJsonData(R"json({
      "bench_plant": {"PlantConfig": {"timeToGrow": 1e9, "harvestTimes": [1], "spawnChance": 1},
                      "Prefab": {"path": "Prefabs/Plants/Raspberry"}, "Tappable": {}},
      "bench_world": {"WorldConfig": {"spawnPlantFuncScript": "#BoardBenchPlant()"}}
    })json");
    MetaContext& meta = contexts.meta();
    MetaEntity* kind = meta.CreateEntity();
    kind->AddUniqueId("bench_plant");
    kind->isPlant(true);
    kind->AddLevel(1);
    MetaEntity* hero = meta.CreateEntity();
    hero->AddUnitStats({});
    hero->isHeroStats(true);
    UnitStatExtensions::SetBaseValue(hero->unitStats(), HeroStatTypes::SPAWN_TIME, 2);
    UnitStatExtensions::SetBaseValue(hero->unitStats(), HeroStatTypes::BOARD_LIMIT, limit);
    GameContext& game = contexts.game();
    game.SetWorld("bench_world");
    game.SetLevelSession(Metrics{});
    game.SetSpawnPlantTimer(0);
    GameEntity* board = game.CreateEntity();
    board->AddPosition({0, -1.5f, 0});
    board->AddBoard({10, 10}, 4);
    board->isMainBoard(true);

    spawn = &Add<SpawnPlantSystem>();
    initialize = &Add<InitializeBoardObjectSystem>();
    Add<ProducePlantSystem>();
    Add<BoardChangeSystem>();
    Add<UpgradeBoardSystem>();
    Add<MetricsSystem>();
    systems.Initialize();
  }
  ~Island() {
    systems.TearDown();
    systems.DeactivateReactiveSystems();
    contexts.Reset();
  }
  template <class System>
  System& Add() {
    auto system = std::make_unique<System>(contexts);
    System& ref = *system;
    systems.Add(std::move(system));
    return ref;
  }
  void Frame() {
    bench->Frame();
    systems.Execute();
  }
  void ClearPlants() {
    for (GameEntity* plant : contexts.game().GetGroup(GameMatcher::Plant()).GetEntities(buffer)) plant->Destroy();
  }
  int32_t Count() { return BoardGameContextExtensions::GetCurrentMaterialAmountInBoard(contexts.game()); }

  BenchEngine bench;
  Contexts& contexts = Contexts::sharedInstance();
  Feature systems;
  SpawnPlantSystem* spawn = nullptr;
  InitializeBoardObjectSystem* initialize = nullptr;
  std::vector<GameEntity*> buffer;
};

// Every plant grows, none spawns: the board is full.
void PlantFrame(benchmark::State& state, int plants) {
  Island island(plants);
  // Just enough backlog for the board, so no plant starts ripe.
  island.contexts.game().ReplaceSpawnPlantTimer(2.0f * static_cast<float>(plants));
  island.Frame();
  if (island.Count() != plants) state.SkipWithError("the board did not fill");
  for (auto _ : state) island.Frame();
  state.SetItemsProcessed(state.iterations() * plants);
  state.counters["plants"] = island.Count();
  state.counters["growing"] =
      static_cast<double>(island.contexts.game().GetGroup(GameMatcher::PlantProducing()).count());
}

// An empty board, a spawn timer far past the limit: one frame fills it.
void FillFrame(benchmark::State& state, int plants) {
  Island island(plants);
  for (auto _ : state) {
    state.PauseTiming();
    island.ClearPlants();
    island.contexts.game().ReplaceSpawnPlantTimer(1e9f);
    state.ResumeTiming();
    island.spawn->Execute();
    island.initialize->Execute();
  }
  state.SetItemsProcessed(state.iterations() * plants);
  state.counters["plants"] = island.Count();
}

// The level's systems as the main loop runs them, with the game's services,
// on the island entering a world builds; the board holds `limit` plants
// that stay growing.
class Level {
 public:
  explicit Level(int limit) : bench(/*withDataDir=*/true) {
    contexts.Reset();
    AppServices::Initialize();
    GameServices::Initialize();
    // A player with a full board has long since swiped: no slot waits for it.
    GameServices::Tutorial()->CompleteFlows({"swipe"});
    ScriptFunctionTable::RegisterAll();
    ConfigManager::LoadJsonData(R"json({
      "bench_plant": {"PlantConfig": {"timeToGrow": 1e9, "harvestTimes": [1], "spawnChance": 1},
                      "Prefab": {"path": "Prefabs/Plants/Raspberry"}, "Tappable": {}},
      "bench_level": {"WorldConfig": {"spawnTime": 2, "currency": "gold", "hasHero": true,
        "spawnPlantFuncScript": "#RandomMaterials(\"ids\":[\"bench_plant\"],\"materialLevel\":1,\"level\":1)",
        "boardFuncScript": "#FixedBoard(\"sizeX\":20,\"sizeY\":20,\"cameraSize\":5,\"limit\":)json" +
                                std::to_string(limit) + R"json()"}}
    })json");
    bench_island::AddPlayer(contexts);
    GameContext& game = contexts.game();
    game.CreateEntity()->AddCamera({});
    systems = std::make_unique<LevelSystems>(contexts);
    systems->Initialize();
    GameEntity* state = bench_island::EnterWorld(game, "bench_level");
    Frame();
    state->isOnEnteringGameState(false);
    // Just enough backlog for the board, so no plant starts ripe.
    game.ReplaceSpawnPlantTimer(2.0f * static_cast<float>(limit));
    Frame();
  }
  ~Level() {
    systems->TearDown();
    systems->DeactivateReactiveSystems();
    systems.reset();
    GameServices::Destroy();
    AppServices::Destroy();
    contexts.Reset();
  }
  void Frame() {
    bench->Frame();
    systems->Execute();
    systems->Cleanup();
  }
  int32_t Count() { return BoardGameContextExtensions::GetCurrentMaterialAmountInBoard(contexts.game()); }

  BenchEngine bench;
  Contexts& contexts = Contexts::sharedInstance();
  std::unique_ptr<LevelSystems> systems;
};

void LevelFrame(benchmark::State& state, int plants) {
  Level level(plants);
  if (level.Count() != plants) state.SkipWithError("the board did not fill");
  for (auto _ : state) level.Frame();
  state.SetItemsProcessed(state.iterations() * std::max(plants, 1));
  state.counters["plants"] = level.Count();
  state.counters["systems"] = static_cast<double>(level.systems->systems().size());
}

void BM_BoardFrame100_Baseline(benchmark::State& state) { PlantFrame(state, 100); }
void BM_BoardFrame1000(benchmark::State& state) { PlantFrame(state, 1000); }
void BM_BoardFill100_Baseline(benchmark::State& state) { FillFrame(state, 100); }
void BM_BoardFill1000(benchmark::State& state) { FillFrame(state, 1000); }
void BM_LevelFrameEmptyBoard_Baseline(benchmark::State& state) { LevelFrame(state, 0); }
void BM_LevelFrame1000(benchmark::State& state) { LevelFrame(state, 1000); }
BENCHMARK(BM_BoardFrame100_Baseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoardFrame1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoardFill100_Baseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoardFill1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelFrameEmptyBoard_Baseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelFrame1000)->Unit(benchmark::kMicrosecond);

}  // namespace
