// A frame of the nearby checks while the hero walks among 500 objects with
// nearby shapes, half circles and half rectangles, every tenth interactable
// (the baseline: the same world with the hero standing still, so no check
// runs).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>

#include "BenchEngine.h"
#include "BenchIsland.h"
#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "game/world/interactables/HeroNearbySystem.h"
#include "game/world/interactables/InteractableObjectSystem.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "generated/game/world/interactables/interactables.ecs.h"
#include "platform/entities/Group.h"
#include "tests/support/AllocationCounting.h"

namespace {

constexpr int kObjects = 500;

class Crowd {
 public:
  Crowd() {
    contexts.Reset();
    GameContext& game = contexts.game();
    hero = game.CreateEntity();
    hero->AddHero(false, engine::Vec2{});
    hero->AddPosition({0, 0, 0});
    bench_island::AddNearbyObjects(game, kObjects);
    systems.Add(std::make_unique<HeroNearbySystem>(contexts));
    systems.Add(std::make_unique<InteractableObjectSystem>(contexts));
    systems.Initialize();
    bench->time().deltaTime = 1.0f / 60;
  }
  ~Crowd() {
    systems.TearDown();
    systems.DeactivateReactiveSystems();
    contexts.Reset();
  }

  BenchEngine bench;
  Contexts& contexts = Contexts::sharedInstance();
  Feature systems;
  GameEntity* hero = nullptr;
};

// Walking, the hero goes round a circle of radius 4 in about six seconds,
// crossing many shapes.
void NearbyFrame(benchmark::State& state, bool walking) {
  Crowd crowd;
  int step = 0;
  std::int64_t allocated = 0;
  std::int64_t marked = 0;
  for (auto _ : state) {
    if (walking) {
      const float a = static_cast<float>(step++) * 0.0175f;
      crowd.hero->ReplacePosition({4 * std::cos(a), 4 * std::sin(a), 0});
      crowd.hero->ReplaceHero(true, crowd.hero->hero().direction);
    }
    const AllocationCounter counter;
    crowd.systems.Execute();
    allocated += counter.allocations();
    state.PauseTiming();
    marked += static_cast<std::int64_t>(crowd.contexts.game().GetGroup(GameMatcher::HeroNearby()).count());
    state.ResumeTiming();
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocated), benchmark::Counter::kAvgIterations);
  state.counters["marked_per_frame"] =
      benchmark::Counter(static_cast<double>(marked), benchmark::Counter::kAvgIterations);
}

void BM_NearbyFrameWalking(benchmark::State& state) { NearbyFrame(state, true); }
void BM_NearbyFrameStanding(benchmark::State& state) { NearbyFrame(state, false); }

}  // namespace

BENCHMARK(BM_NearbyFrameWalking);
BENCHMARK(BM_NearbyFrameStanding);
