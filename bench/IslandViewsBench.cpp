// A frame of the full island with its views: the level's systems with the
// view and event systems, 1,000 plant views from the shipped templates, the
// board's growth running, the sharks circling and every booster running.
// Its baseline is the level's frame without views (BM_LevelFrame1000 in
// BoardBench.cpp): run both in one go,
//   build/bench/isles_bench --benchmark_filter='BM_LevelFrame1000|BM_IslandViewsFrame1000'
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchEngine.h"
#include "BenchIsland.h"
#include "app/scripting/ScriptFunctionTable.h"
#include "core/config/ConfigManager.h"
#include "core/views/ViewSystem.h"
#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "game/island/board/BoardGameContextExtensions.h"
#include "game/island/board/BoardView.h"
#include "game/island/board/SeaViewController.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "game/world/level/LevelSystems.h"
#include "generated/GameCleanupSystems.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameEventSystems.h"
#include "generated/GameMatcher.h"
#include "generated/MetaCleanupSystems.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaEventSystems.h"
#include "generated/core/camera/camera.ecs.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/gamestates/gamestates.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/core/stats/stats.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/island/board/board.ecs.h"
#include "generated/game/island/boosters/boosters.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneFormat.h"
#include "platform/entities/Group.h"
#include "screens/SceneTypes.h"

namespace {

// The fixture builds a world whose board limit equals this count, enters it, hands it enough spawn
// time to fill and looks up the board's view components. After that a benchmark pass is a single
// call to Frame, which restarts the land's growth when it has ended, then steps the engine, the
// systems and their cleanup. The constructor uses the same Frame to settle the world, at a time
// when the view pointers are still null and no growth is started. The benchmark checks plant and
// view counts before timing, so a half-built island is reported as an error instead of a fast
// frame.
constexpr int kViewPlants = 1000;

class ViewedIsland {
 public:
  // Members are initialised in declaration order, so bench has to stay declared ahead of format,
  // whose initialiser already uses the engine.
  ViewedIsland() : bench(/*withDataDir=*/true), format(InstallSceneFiles(*bench)) {
    contexts.Reset();
    AppServices::Initialize();
    GameServices::Initialize();
    // A player with a full board has long since swiped: no slot waits for it.
    GameServices::Tutorial()->CompleteFlows({"swipe"});
    ScriptFunctionTable::RegisterAll();
    // The limit of 1000 has to match kViewPlants, or the count check fails. A timeToGrow of 1e9
    // keeps plants from ripening during the run, and spawnTime 2 is what the spawn backlog further
    // down is computed from.
    ConfigManager::LoadJsonData(R"json({
      "views_bench_plant": {"PlantConfig": {"timeToGrow": 1e9, "harvestTimes": [1], "spawnChance": 1},
                            "Prefab": {"path": "Prefabs/Plants/Raspberry"}, "Tappable": {}},
      "views_bench_world": {"WorldConfig": {"spawnTime": 2, "currency": "gold", "hasHero": true, "swimming": true,
        "boardPrefab": "Prefabs/Board/Board", "boosters": "SeedRain,DoubleSeed,Giant",
        "spawnPlantFuncScript": "#RandomMaterials(\"ids\":[\"views_bench_plant\"],\"materialLevel\":1,\"level\":1)",
        "boardFuncScript": "#FixedBoard(\"sizeX\":20,\"sizeY\":20,\"cameraSize\":5,\"limit\":1000)"}}
    })json");
    ConfigManager::LoadJsonData(bench_island::kBoosterConfigs);
    bench_island::AddPlayer(contexts);
    MetaContext& meta = contexts.meta();
    GameContext& game = contexts.game();
    game.SetCamera({})->AddPosition({0, 0, -10});
    systems.Add(std::make_unique<LevelSystems>(contexts));
    systems.Add(std::make_unique<ViewSystem>(contexts, GameServices::View()));
    systems.Add(std::make_unique<GameEventSystems>(contexts));
    systems.Add(std::make_unique<MetaEventSystems>(contexts));
    systems.Add(std::make_unique<GameCleanupSystems>(contexts));
    systems.Add(std::make_unique<MetaCleanupSystems>(contexts));
    systems.Initialize();
    GameEntity* state = bench_island::EnterWorld(game, "views_bench_world");
    Frame();
    // The entering flag is up for exactly one frame, so the later frames are ordinary ones and not
    // further level entries.
    state->isOnEnteringGameState(false);
    // Every booster runs for the whole benchmark.
    meta.ReplaceSeedRain(0, BoosterState::ACTIVE);
    meta.ReplaceDoubleSeed(0, BoosterState::ACTIVE);
    meta.ReplaceGiantBooster(0, BoosterState::ACTIVE);
    // The entities are fetched after the components are replaced, because these getters find an
    // entity through the component it carries.
    for (MetaEntity* booster : {meta.seedRainEntity(), meta.doubleSeedEntity(), meta.giantBoosterEntity()})
      booster->isBooster(true);
    // Timers of 1e9 outlast any run, so the boosters stay on from the first timed frame to the
    // last.
    game.ReplaceOrderGoldBooster(1e9, 1e9);
    game.ReplaceSpeedBooster(1e9);
    // Just enough backlog for the board, so no plant starts ripe.
    game.ReplaceSpawnPlantTimer(2.0f * kViewPlants);
    Frame();
    Frame();
    // The board and its view are looked up only once the frames above have run. If either is
    // missing the pointers stay null, which Frame tolerates and the benchmark reports.
    board = game.mainBoardEntity();
    if (board != nullptr && board->hasView()) {
      boardView = board->view().controller->gameObject()->GetComponent<BoardView>();
      sea = board->view().controller->gameObject()->GetComponent<SeaViewController>();
    }
  }
  ~ViewedIsland() {
    // The systems go first, while the services and contexts they were built on still exist; the
    // contexts are emptied last.
    systems.TearDown();
    systems.DeactivateReactiveSystems();
    GameServices::Destroy();
    AppServices::Destroy();
    contexts.Reset();
  }
  void Frame() {
    // The land grows back and forth, so every frame runs a growth.
    if (boardView != nullptr && !boardView->IsGrowing()) {
      // grown flips each time a growth has ended: the first call aims for 20.5 by 20.5, the next
      // for 20 by 20 again. A growth still under way is left to finish.
      grown = !grown;
      boardView->OnBoard(board, grown ? engine::Vec2{20.5f, 20.5f} : engine::Vec2{20, 20}, 4);
    }
    bench->Frame();
    systems.Execute();
    systems.Cleanup();
  }
  int32_t Count() { return BoardGameContextExtensions::GetCurrentMaterialAmountInBoard(contexts.game()); }
  int32_t Views() {
    int32_t views = 0;
    // The buffer is a member, so its storage can be reused from one count to the next.
    for (GameEntity* plant : contexts.game().GetGroup(GameMatcher::Plant()).GetEntities(buffer))
      views += plant->hasView() ? 1 : 0;
    return views;
  }

  BenchEngine bench;
  std::shared_ptr<engine::SceneFormat> format;
  Contexts& contexts = Contexts::sharedInstance();
  Feature systems;
  GameEntity* board = nullptr;
  BoardView* boardView = nullptr;
  SeaViewController* sea = nullptr;
  bool grown = false;
  std::vector<GameEntity*> buffer;
};

void BM_IslandViewsFrame1000(benchmark::State& state) {
  ViewedIsland island;
  // These checks need no return: after SkipWithError the timing loop makes no passes. The lines
  // after the loop still run, which is why the shark counter tests sea for null again.
  if (island.Count() != kViewPlants) state.SkipWithError("the board did not fill");
  if (island.Views() != kViewPlants) state.SkipWithError("not every plant has its view");
  if (island.boardView == nullptr || island.sea == nullptr) state.SkipWithError("the board has no view");
  for (auto _ : state) island.Frame();
  // Items are plants, so the reported rate is plant views per second: one frame counts as 1,000.
  state.SetItemsProcessed(state.iterations() * kViewPlants);
  state.counters["plants"] = island.Count();
  state.counters["views"] = island.Views();
  state.counters["sharks"] = island.sea != nullptr ? static_cast<double>(island.sea->Sharks().size()) : 0;
  // Reported as 1 or 0. The state is read only when the component exists, and a 0 means the
  // booster ended during the run and the frames were lighter than intended.
  state.counters["seedRainActive"] =
      island.contexts.meta().hasSeedRain() && island.contexts.meta().seedRain().state == BoosterState::ACTIVE;
}
BENCHMARK(BM_IslandViewsFrame1000)->Unit(benchmark::kMicrosecond);

}  // namespace
