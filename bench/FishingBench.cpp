// A frame of a fishing round mid-pull: the hook rises through water with 30
// fish, each a view collider, while the catch query looks round the hook and
// the fish swim (the baseline: the same frame in empty water). The query
// must not allocate.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "BenchEngine.h"
#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "game/events/fishing/FishingRoundSystems.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/events/fishing/fishing.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/EntityLink.h"
#include "tests/support/AllocationCounting.h"

namespace {

constexpr int kFish = 30;
constexpr float kDepth = 50;

class Pond {
 public:
  explicit Pond(int fish) {
    contexts.Reset();
    ConfigManager::LoadJsonData(R"js({
      "fg_fishing_data": {"FishingConfig": {"catchableFishCount": 5}},
      "fish_trout": {"FishConfig": {"rarityPoint": 2}}})js");
    GameContext& game = contexts.game();
    scene = game.CreateEntity();
    scene->isFishing(true);
    scene->AddPosition(StartFishingSystem::kScenePosition);
    scene->AddPullingHookState(kDepth, false);
    scene->AddFishingSession({}, DateTime{});
    hook = game.CreateEntity();
    hook->AddPosition({100, 100 - kDepth, 0});
    hook->AddFishingHook(StartFishingSystem::kRodTip);
    // Swimming in place in the rows the hook rises through, beside its line.
    for (int k = 0; k < fish; ++k) {
      const engine::Vec3 at{101.5f + static_cast<float>(k % 5) * 0.5f, 100 - kDepth + 6 - static_cast<float>(k) * 0.4f,
                            0};
      GameEntity* e = game.CreateEntity();
      e->AddConfigId("fish_trout");
      e->AddFish(k % 2 == 0 ? 1 : -1, 0);
      e->AddPosition(at);
      engine::GameObject* view = engine::GameObject::Create("Fish");
      view->SetPosition(at);
      view->AddComponent<physics::CircleCollider2D>()->radius = 0.5f;
      view->AddComponent<physics::EntityLink>()->Link(e);
    }
    bench->time().deltaTime = 1.0f / 60;
  }
  ~Pond() { contexts.Reset(); }

  void Frame() {
    round.Execute();
    move.Execute();
    // Back to the same depth, so every frame rises through the same water.
    scene->pullingHookState().depth = kDepth;
  }

  BenchEngine bench;
  Contexts& contexts = Contexts::sharedInstance();
  GameEntity* scene = nullptr;
  GameEntity* hook = nullptr;
  StartFishingSystem round{contexts};
  FishMoveSystem move{contexts};
};

void PullFrame(benchmark::State& state, int fish) {
  Pond pond(fish);
  for (int i = 0; i < 60; ++i) pond.Frame();  // buffers warm
  std::int64_t allocated = 0;
  for (auto _ : state) {
    const AllocationCounter counter;
    pond.Frame();
    allocated += counter.allocations();
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocated), benchmark::Counter::kAvgIterations);
  state.counters["caught"] = static_cast<double>(pond.scene->fishingSession().caughtFish.size());
}

void BM_FishingPullFrameEmptyWater(benchmark::State& state) { PullFrame(state, 0); }
void BM_FishingPullFrame30Fish(benchmark::State& state) { PullFrame(state, kFish); }

}  // namespace

BENCHMARK(BM_FishingPullFrameEmptyWater);
BENCHMARK(BM_FishingPullFrame30Fish);
