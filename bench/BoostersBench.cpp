// A frame of the board and every booster system on a full board of 1,000
// plants with all boosters running, beside the same frame with them off.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchEngine.h"
#include "BenchIsland.h"
#include "core/config/ConfigManager.h"
#include "core/stats/HeroStatTypes.h"
#include "core/stats/UnitStatExtensions.h"
#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/VelkScript.h"
#include "game/island/board/BoardGameContextExtensions.h"
#include "game/island/boosters/DoubleOrderGoldBoosterSystem.h"
#include "game/island/boosters/DoubleSeedSystem.h"
#include "game/island/boosters/GiantBoosterSystem.h"
#include "game/island/boosters/SeedRainSystem.h"
#include "game/island/boosters/SpeedBoosterNPCSystem.h"
#include "game/island/boosters/SpeedBoosterSystem.h"
#include "game/island/boosters/SpeedBoosterTimerSystem.h"
#include "game/island/growth_speed_booster/GrowthSpeedBoosterSystem.h"
#include "game/island/plants/ProducePlantSystem.h"
#include "game/island/plants/SpawnPlantSystem.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/stats/stats.ecs.h"
#include "generated/game/island/board/board.ecs.h"
#include "generated/game/island/boosters/boosters.ecs.h"
#include "generated/game/island/plants/plants.ecs.h"
#include "generated/game/world/level/level.ecs.h"

namespace {

// Serves as the board limit, the spawn backlog and the items per frame, so changing it scales all
// three together and the fill check still holds.
constexpr int kPlants = 1000;

// Script function that returns the same plant id on each call, so every plant it picks is of one
// kind and no random choice varies between runs.
class BoosterBenchPlant final : public AbstractVelkScriptFunction {
 public:
  ScriptValue Execute(FunctionData*) const override { return ScriptValue("booster_bench_plant"); }
};

class BoostedIsland {
 public:
  explicit BoostedIsland(bool on) {
    // The world config below calls this function by name in spawnPlantFuncScript, so the
    // registered name and the one after the # must match. The id it returns must in turn match the
    // plant's config key and the unique id of the meta entity.
    VelkScript::AddFunction<BoosterBenchPlant>("BoosterBenchPlant");
    ConfigManager::LoadJsonData(R"json({
      "booster_bench_plant": {"PlantConfig": {"timeToGrow": 1e9, "harvestTimes": [1], "spawnChance": 1},
                              "Prefab": {"path": "Prefabs/Plants/Raspberry"}, "Tappable": {}},
      "booster_bench_world": {"WorldConfig": {"spawnPlantFuncScript": "#BoosterBenchPlant()"}}
    })json");
    ConfigManager::LoadJsonData(bench_island::kBoosterConfigs);
    MetaContext& meta = contexts.meta();
    MetaEntity* kind = meta.CreateEntity();
    kind->AddUniqueId("booster_bench_plant");
    kind->isPlant(true);
    kind->AddLevel(1);
    MetaEntity* hero = meta.CreateEntity();
    // The stats component has to be added first, because the SetBaseValue calls below write into
    // hero->unitStats().
    hero->AddUnitStats({});
    hero->isHeroStats(true);
    for (const StatAttribute* stat : {&HeroStatTypes::HARVEST_RADIUS, &HeroStatTypes::COLLECT_RADIUS,
                                      &HeroStatTypes::SPEED, &HeroStatTypes::ORDER_PRICE_MULTIPLIER})
      UnitStatExtensions::SetBaseValue(hero->unitStats(), *stat, 1);
    UnitStatExtensions::SetBaseValue(hero->unitStats(), HeroStatTypes::SPAWN_TIME, 2);
    UnitStatExtensions::SetBaseValue(hero->unitStats(), HeroStatTypes::BOARD_LIMIT, kPlants);
    // Both runs get the three meta boosters and differ only in this state, so the baseline still
    // carries their components.
    const BoosterState state = on ? BoosterState::ACTIVE : BoosterState::READY;
    meta.SetSeedRain(0, state)->isBooster(true);
    meta.SetDoubleSeed(0, state)->isBooster(true);
    meta.SetGiantBooster(0, state)->isBooster(true);
    meta.SetEnabledBoosters(static_cast<WorldConfigComponent_Booster>(7));
    GameContext& game = contexts.game();
    game.SetWorld("booster_bench_world");
    game.SetLevelSession(Metrics{});
    // The timer starts with a backlog of 1,000 spawn periods: SPAWN_TIME is 2, so 2 * 1000 = 2000.
    // That lets a single frame fill the board up to BOARD_LIMIT.
    game.SetSpawnPlantTimer(2.0f * kPlants);
    game.SetHero(false, engine::Vec2{});
    // Unlike the meta boosters, these two are absent in the baseline rather than present in an
    // idle state.
    if (on) {
      game.SetOrderGoldBooster(1e9, 1e9);
      game.SetSpeedBooster(1e9);
    }
    GameEntity* board = game.CreateEntity();
    board->AddPosition({0, -1.5f, 0});
    board->AddBoard({10, 10}, 4);
    board->isMainBoard(true);

    // The same systems are added whether the boosters are on or off, so the baseline also pays for
    // their checks. Initialize follows once the list is complete and the entities above exist.
    Add<GrowthSpeedBoosterSystem>();
    Add<SpawnPlantSystem>();
    Add<ProducePlantSystem>();
    Add<SeedRainSystem>();
    Add<DoubleSeedSystem>();
    Add<GiantBoosterSystem>();
    Add<DoubleOrderGoldBoosterSystem>();
    Add<SpeedBoosterTimerSystem>();
    Add<SpeedBoosterSystem>();
    Add<SpeedBoosterNPCSystem>();
    systems.Initialize();
  }
  // The contexts are a shared instance that outlives this object. Without the reset, the next
  // benchmark would start with these plants and boosters, and the systems are shut down before
  // their entities go.
  ~BoostedIsland() {
    systems.TearDown();
    systems.DeactivateReactiveSystems();
    contexts.Reset();
  }
  template <class System>
  void Add() {
    systems.Add(std::make_unique<System>(contexts));
  }
  // The timed unit. The engine's own frame is part of both benchmarks, so the difference between
  // them comes from the boosters.
  void Frame() {
    bench->Frame();
    systems.Execute();
  }
  int32_t Count() { return BoardGameContextExtensions::GetCurrentMaterialAmountInBoard(contexts.game()); }

  // Declared first, so the engine exists before the constructor body loads configs and is
  // destroyed after the systems.
  BenchEngine bench;
  Contexts& contexts = Contexts::sharedInstance();
  Feature systems;
};

void BoosterFrame(benchmark::State& state, bool on) {
  BoostedIsland island(on);
  // This untimed frame does the spawning, so the loop below measures a board that is already full.
  island.Frame();
  // After SkipWithError the timed loop runs no iterations, so a partly filled board reports an
  // error instead of a time that looks too good.
  if (island.Count() != kPlants) state.SkipWithError("the board did not fill");
  for (auto _ : state) island.Frame();
  // Makes the items rate plants per second: a frame of 100 microseconds would show as 10 million.
  state.SetItemsProcessed(state.iterations() * kPlants);
  // Read after the loop, so a value other than 1000 reveals that the board changed while it was
  // being timed.
  state.counters["plants"] = island.Count();
  // Reported as 1 or 0. In the run with boosters, 0 would mean that the seed rain ended before the
  // timing did.
  state.counters["seedRainActive"] = island.contexts.meta().seedRain().state == BoosterState::ACTIVE;
}

void BM_BoostersFrame1000Off_Baseline(benchmark::State& state) { BoosterFrame(state, false); }
void BM_BoostersFrame1000On(benchmark::State& state) { BoosterFrame(state, true); }
BENCHMARK(BM_BoostersFrame1000Off_Baseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoostersFrame1000On)->Unit(benchmark::kMicrosecond);

}  // namespace
