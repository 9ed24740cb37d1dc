// A frame of the swimming hero's world with 1,000 sea crates put in the sea
// by the "test_spawn_sea_crate" command and the dolphin of the premium sea:
// the nearby checks, the crate spawner and the collector, and the dolphin's
// systems, while the hero swims round the board (the baselines: the same
// frame with an empty sea, and the crates without the dolphin).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>

#include "BenchEngine.h"
#include "core/config/ConfigManager.h"
#include "core/stats/HeroStatTypes.h"
#include "core/stats/UnitStatExtensions.h"
#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "game/island/premium_sea/PremiumSeaSystems.h"
#include "game/island/sea_crates/CollectSeaCrateSystem.h"
#include "game/island/sea_crates/SpawnSeaCrateSystem.h"
#include "game/world/interactables/HeroNearbySystem.h"
#include "game/world/interactables/InteractableObjectSystem.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/core/stats/stats.ecs.h"
#include "generated/game/island/board/board.ecs.h"
#include "generated/game/island/premium_sea/premium_sea.ecs.h"
#include "generated/game/island/sea_crates/sea_crates.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "generated/game/world/interactables/interactables.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/entities/Group.h"
#include "tests/support/AllocationCounting.h"

namespace {

// Holds a small sea world for the length of one benchmark: the constructor loads the
// configuration, creates stats, board, crate building and hero, optionally spawns the crates, and
// only then initializes the systems. SeaFrame moves the hero and runs Execute and Cleanup on those
// systems in each iteration, counting their allocations. Two flags, for crates and dolphin,
// separate the three benchmarks. The world lives in the shared Contexts, which are reset at both
// ends, so two of these must not exist at once.
class CrateSea {
 public:
  CrateSea(bool crates, bool dolphin) {
    contexts.Reset();
    ConfigManager::LoadJsonData(R"json({"sea_crates": {"SeaCrateConfig": {"durationPerCrate": 900,
      "maxCrate": 3, "adChances": 2, "adBoostDuration": 300, "paidCost": 3, "paidCostCurrency": "diamond",
      "paidBoostDuration": 900, "boostMultiplier": 2}},
      "dv_world_main": {"WorldConfig": {"swimming": true}},
      "premium_sea": {"PremiumSeaConfig": {"unlockLevel": 99, "swimmingSpeedMultiplier": 1.2,
        "dolphinTimeToCollectDiamonds": 0.5, "dolphinDiamondLimit": 1000000, "maxCrate": 0,
        "maxCratePerDay": 0, "crateSpawnTime": 60}}})json");
    MetaEntity* stats = contexts.meta().CreateEntity();
    stats->AddUnitStats({});
    stats->isHeroStats(true);
    // The base swimming speed goes on the entity marked as the hero's stats, which therefore has
    // to be created first.
    UnitStatExtensions::SetBaseValue(stats->unitStats(), HeroStatTypes::SWIMMING_SPEED, 3);
    contexts.meta().SetPlayerLevel(1);
    GameContext& game = contexts.game();
    // The name has to match the WorldConfig entry above, the one that sets "swimming" to true.
    game.SetWorld("dv_world_main");
    GameEntity* board = game.CreateEntity();
    // The board's centre is also the centre of the path in SeaFrame, which uses the same y of
    // -1.5; the two must move together.
    board->AddPosition({0, -1.5f, 0});
    board->AddBoard({2.5f, 2}, 4);
    board->isMainBoard(true);
    contexts.meta().CreateEntity()->AddSeaCrateBuilding(0, std::nullopt, 2);
    hero = game.CreateEntity();
    hero->AddHero(false, engine::Vec2{});
    hero->AddPosition({0, 2, 0});
    // The crates are put in before the systems are initialized, so their spawning falls outside
    // the measured frames.
    if (crates) SpawnSeaCrateSystem::TestSpawnPosition();
    systems.Add(std::make_unique<HeroNearbySystem>(contexts));
    systems.Add(std::make_unique<InteractableObjectSystem>(contexts));
    systems.Add(std::make_unique<SpawnSeaCrateSystem>(contexts));
    systems.Add(std::make_unique<CollectSeaCrateSystem>(contexts));
    if (dolphin) systems.Add(std::make_unique<PremiumSeaSystems>(contexts));
    systems.Initialize();
    // SeaFrame runs the systems directly, without an engine frame, so the time step is set here by
    // hand to a sixtieth of a second.
    bench->time().deltaTime = 1.0f / 60;
    // The player is level 1 and the configured unlockLevel is 99, so the premium sea is enabled by
    // a direct call. One frame is then run here to keep the first work after enabling out of the
    // measurement.
    if (dolphin) {
      PremiumSeaSystems::Enable();
      systems.Execute();
      systems.Cleanup();
    }
  }
  // The systems are shut down while the entities they work on still exist; resetting the contexts
  // first would take those away from under them.
  ~CrateSea() {
    systems.TearDown();
    systems.DeactivateReactiveSystems();
    contexts.Reset();
  }

  // Declared first, so the engine is constructed before the systems and destroyed after them.
  BenchEngine bench;
  Contexts& contexts = Contexts::sharedInstance();
  Feature systems;
  // A plain pointer to an entity of the game context, valid until the contexts are reset.
  GameEntity* hero = nullptr;
};

// The hero swims round the board on an ellipse through the sea band.
void SeaFrame(benchmark::State& state, bool crates, bool dolphin) {
  CrateSea sea(crates, dolphin);
  int step = 0;
  std::int64_t allocated = 0;
  for (auto _ : state) {
    // 0.0175 radians is about one degree, so a lap takes about 359 frames. Step 0 puts the hero at
    // (5, -1.5) and step 90 close to (0, 3).
    const float a = static_cast<float>(step++) * 0.0175f;
    sea.hero->ReplacePosition({5 * std::cos(a), -1.5f + 4.5f * std::sin(a), 0});
    // The hero was added with false as its first value; it is replaced with true each frame and
    // the direction is carried over.
    sea.hero->ReplaceHero(true, sea.hero->hero().direction);
    // Starts after the hero has been moved, so allocations made by the two replacements are not
    // counted, although their time is measured.
    const AllocationCounter counter;
    sea.systems.Execute();
    sea.systems.Cleanup();
    allocated += counter.allocations();
  }
  // The total is handed over as it is; kAvgIterations makes the library divide it by the number of
  // iterations.
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocated), benchmark::Counter::kAvgIterations);
  // Read after the last frame, so the figure reflects crates collected or spawned during the run.
  state.counters["crates"] = static_cast<double>(sea.contexts.game().GetGroup(GameMatcher::SeaCrate()).count());
  state.counters["dolphin"] = sea.contexts.game().hasDolphin() ? 1 : 0;
}

void BM_SeaFrameWith1000CratesAndTheDolphin(benchmark::State& state) { SeaFrame(state, true, true); }
void BM_SeaFrameWith1000Crates(benchmark::State& state) { SeaFrame(state, true, false); }
void BM_SeaFrameEmptySea(benchmark::State& state) { SeaFrame(state, false, false); }

}  // namespace

BENCHMARK(BM_SeaFrameWith1000CratesAndTheDolphin);
BENCHMARK(BM_SeaFrameWith1000Crates);
BENCHMARK(BM_SeaFrameEmptySea);
