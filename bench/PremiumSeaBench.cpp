// A frame of the premium-sea systems and the hero-nearby checks on the main
// island while the hero walks a circle round the board: with the dolphin
// swimming after the hero and three premium crates in the sea, beside the
// baseline of the same world before premium sea is bought.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "BenchEngine.h"
#include "core/config/ConfigManager.h"
#include "core/stats/HeroStatTypes.h"
#include "core/stats/UnitStatExtensions.h"
#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "game/island/premium_sea/PremiumSeaSystems.h"
#include "game/world/interactables/HeroNearbySystem.h"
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
#include "generated/game/world/hero/hero.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/entities/Group.h"

namespace {

// Holds a small main-world island in the shared Contexts and drives the systems under test by
// hand. The constructor loads the config, makes the stats, board and hero, initialises the systems
// and runs one untimed pass; `owned` decides whether premium sea is enabled before that pass. The
// benchmark then calls Frame with a rising step and reads the crate and dolphin counts before the
// destructor resets the Contexts.
class Sea {
 public:
  explicit Sea(bool owned) {
    contexts.Reset();
    ConfigManager::LoadJsonData(R"json({
      "dv_world_main": {"WorldConfig": {"swimming": true}},
      "premium_sea": {"PremiumSeaConfig": {"unlockLevel": 99, "swimmingSpeedMultiplier": 1.2,
                                           "dolphinTimeToCollectDiamonds": 0.5, "dolphinDiamondLimit": 1000000,
                                           "maxCrate": 3, "maxCratePerDay": 1000000, "crateSpawnTime": 60}}
    })json");
    MetaContext& meta = contexts.meta();
    MetaEntity* stats = meta.CreateEntity();
    stats->AddUnitStats({});
    stats->isHeroStats(true);
    UnitStatExtensions::SetBaseValue(stats->unitStats(), HeroStatTypes::SWIMMING_SPEED, 3);
    // Level 1 is far below the unlockLevel of 99, so neither run reaches the unlock by level; the
    // owned run calls Enable directly.
    meta.SetPlayerLevel(1);
    GameContext& game = contexts.game();
    game.SetWorld("dv_world_main");
    GameEntity* board = game.CreateEntity();
    board->AddPosition({0, -1.5f, 0});
    board->AddBoard({2.5f, 2}, 4);
    board->isMainBoard(true);
    hero = game.CreateEntity();
    hero->AddHero(true, engine::Vec2{1, 0});
    hero->AddPosition({0, 4, 0});
    systems.Add(std::make_unique<PremiumSeaSystems>(contexts));
    systems.Add(std::make_unique<HeroNearbySystem>(contexts));
    systems.Initialize();
    // Frame runs the systems without the engine's own frame, so the time step is set here once, as
    // 1/60 of a second.
    bench->time().deltaTime = 1.0f / 60;
    // Comes after Initialize and before the first Execute, so the untimed pass below already
    // handles the purchase and the crate speed-up.
    if (owned) {
      PremiumSeaSystems::Enable();
      PremiumSeaSystems::CrateSpeedUp();
    }
    systems.Execute();
    systems.Cleanup();
  }
  ~Sea() {
    // The systems are torn down and the reactive ones deactivated before the Reset, so they do not
    // react to the entities being removed.
    systems.TearDown();
    systems.DeactivateReactiveSystems();
    contexts.Reset();
  }

  // The hero walks a circle of radius 6 round the board's centre.
  void Frame(int step) {
    // 0.02 radians a step closes the circle in about 314 steps. Step 0 puts the hero at (6, -1.5),
    // level with the board, and each step moves it about 0.12 units.
    const float a = static_cast<float>(step) * 0.02f;
    hero->ReplacePosition({6 * std::cos(a), -1.5f + 6 * std::sin(a), 0});
    systems.Execute();
    systems.Cleanup();
  }
  size_t Crates() { return contexts.game().GetGroup(GameMatcher::PremiumSeaCrate()).count(); }

  // Members are built in this order and destroyed in reverse, so the engine exists before the
  // systems and outlives them.
  BenchEngine bench;
  Contexts& contexts = Contexts::sharedInstance();
  Feature systems;
  GameEntity* hero = nullptr;
};

void SeaFrame(benchmark::State& state, bool owned) {
  Sea sea(owned);
  int step = 0;
  // The step carries on from one iteration to the next, so the hero walks on without jumping back.
  for (auto _ : state) sea.Frame(step++);
  state.counters["crates"] = static_cast<double>(sea.Crates());
  state.counters["dolphin"] = sea.contexts.game().hasDolphin() ? 1 : 0;
}

void BM_PremiumSeaFrame_Baseline(benchmark::State& state) { SeaFrame(state, false); }
void BM_PremiumSeaFrame_DolphinAnd3Crates(benchmark::State& state) { SeaFrame(state, true); }

}  // namespace

BENCHMARK(BM_PremiumSeaFrame_Baseline);
BENCHMARK(BM_PremiumSeaFrame_DolphinAnd3Crates);
