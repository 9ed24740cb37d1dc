// A frame of the walking hero among 1,000 plants and 200 piles: its
// movement, the harvest ahead of it, the pull-in around it and the piles'
// systems (the baseline: the same world with the hero standing still, so
// neither query runs). Every tenth plant is ripe; harvested plants grow back
// and taken piles lie again between frames, so every frame harvests and
// pulls in over the same crowd.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "BenchEngine.h"
#include "core/config/ConfigManager.h"
#include "core/stats/HeroStatTypes.h"
#include "core/stats/UnitStatExtensions.h"
#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "game/world/collectibles/CollectibleProductCollectSystem.h"
#include "game/world/collectibles/HeroHarvestSystem.h"
#include "game/world/collectibles/SpawnCollectibleSystem.h"
#include "game/world/hero/HeroMovementSystem.h"
#include "generated/ConfigEntity.h"
#include "generated/GameCleanupSystems.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/InputContext.h"
#include "generated/InputEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/input/input.ecs.h"
#include "generated/core/stats/stats.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/island/board/board.ecs.h"
#include "generated/game/island/plants/plants.ecs.h"
#include "generated/game/island/warehouse/warehouse.ecs.h"
#include "generated/game/world/collectibles/collectibles.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/Group.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/EntityLink.h"
#include "tests/support/AllocationCounting.h"

namespace {

constexpr int kPlants = 1000;
constexpr int kPiles = 200;

class Walk {
 public:
  Walk() {
    contexts.Reset();
    ConfigManager::LoadJsonData(R"({"pa_bench": {"PlantConfig": {"harvestYields": [1], "harvestTimes": [1]}}})");
    MetaContext& meta = contexts.meta();
    MetaEntity* stats = meta.CreateEntity();
    stats->AddUnitStats({});
    stats->isHeroStats(true);
    for (auto [stat, value] : {std::pair{HeroStatTypes::SPEED, 4.0}, std::pair{HeroStatTypes::HARVEST_RADIUS, 0.6},
                               std::pair{HeroStatTypes::COLLECT_RADIUS, 1.2}})
      UnitStatExtensions::SetBaseValue(stats->unitStats(), stat, value);
    MetaEntity* kind = meta.CreateEntity();
    kind->AddUniqueId("pa_bench");
    kind->isPlant(true);
    kind->AddLevel(1);
    meta.SetWarehouse({});
    GameContext& game = contexts.game();
    GameEntity* board = game.CreateEntity();
    board->AddPosition({0, 0, 0});
    board->AddBoard({10, 10}, 4);
    board->isMainBoard(true);
    hero = game.CreateEntity();
    hero->AddHero(false, engine::Vec2{});
    hero->AddPosition({0, 0, 0});
    game.SetJoystick(false, engine::Vec3{}, engine::Vec3{});
    // A grid of plants over the land, piles lying between them.
    for (int i = 0; i < kPlants; ++i) {
      GameEntity* plant =
          Linked({-9.5f + 0.6f * static_cast<float>(i % 32), -9.5f + 0.6f * static_cast<float>(i / 32), 0});
      plant->isPlant(true);
      plant->AddConfigId("pa_bench");
      plant->isPlantReadyToCollect(i % 10 == 0);
      plants.push_back(plant);
    }
    for (int i = 0; i < kPiles; ++i) {
      const engine::Vec3 home{-9.2f + 1.3f * static_cast<float>(i % 15), -9.2f + 1.3f * static_cast<float>(i / 15), 0};
      GameEntity* pile = Linked(home);
      pile->AddCollectibleProduct("pa_bench", 1);
      pile->isCollectible(true);
      piles.push_back(pile);
      homes.push_back(home);
    }
    systems.Add(std::make_unique<HeroMovementSystem>(contexts));
    systems.Add(std::make_unique<HeroHarvestSystem>(contexts));
    systems.Add(std::make_unique<SpawnCollectibleSystem>(contexts));
    systems.Add(std::make_unique<CollectibleProductCollectSystem>(contexts));
    systems.Initialize();
    bench->time().deltaTime = 1.0f / 60;
  }
  ~Walk() {
    systems.TearDown();
    systems.DeactivateReactiveSystems();
    contexts.Reset();
  }

  // One frame of the systems with the finger at `finger`; the heap
  // allocations the systems made are added to `allocated`.
  void Frame(engine::Vec2 finger, std::int64_t& allocated) {
    InputEntity* input = contexts.input().CreateEntity();
    input->AddInputData(finger, finger);
    input->isInputUpdate(true);
    {
      const AllocationCounter counter;
      systems.Execute();
      allocated += counter.allocations();
    }
    contexts.input().DestroyAllEntities();
  }
  void Touch(engine::Vec2 finger) {
    InputEntity* input = contexts.input().CreateEntity();
    input->AddInputData(finger, finger);
    input->isInputDown(true);
    systems.Execute();
    contexts.input().DestroyAllEntities();
  }
  // Harvested plants grow back, taken piles lie at home again and dropped
  // piles go, so the crowd is the same frame after frame.
  void Restore() {
    for (GameEntity* plant : plants) {
      plant->isDestroyed(false);
      plant->isMaterialHarvested(false);
    }
    for (size_t i = 0; i < piles.size(); ++i) {
      GameEntity* pile = piles[i];
      if (!pile->isDestroyed()) continue;  // still lying, or on its way
      pile->isDestroyed(false);
      pile->isMaterialCollected(false);
      if (pile->hasCollectCollectible()) pile->RemoveCollectCollectible();
      pile->ReplacePosition(homes[i]);
    }
    dropped.clear();
    for (GameEntity* e : contexts.game().GetGroup(GameMatcher::CollectibleProduct()).GetEntities<GameEntity>())
      if (e->hasPrefab()) dropped.push_back(e);
    droppedPiles += static_cast<std::int64_t>(dropped.size());
    for (GameEntity* e : dropped) e->Destroy();
    if (hero->isHeroHarvested()) hero->isHeroHarvested(false);
  }

  BenchEngine bench;
  Contexts& contexts = Contexts::sharedInstance();
  Feature systems;
  GameEntity* hero = nullptr;
  std::vector<GameEntity*> plants;
  std::vector<GameEntity*> piles;
  std::vector<engine::Vec3> homes;
  std::vector<GameEntity*> dropped;
  std::int64_t droppedPiles = 0;

 private:
  GameEntity* Linked(engine::Vec3 at) {
    GameEntity* e = contexts.game().CreateEntity();
    e->AddPosition(at);
    engine::GameObject* o = engine::GameObject::Create("view");
    o->SetPosition(at);
    o->AddComponent<physics::CircleCollider2D>()->radius = 0.3f;
    o->AddComponent<physics::EntityLink>()->Link(e);
    return e;
  }
};

// Walking, the finger circles its touch point, so the hero walks a small
// circle round the middle of the board, one turn a second.
void WalkFrame(benchmark::State& state, bool walking) {
  Walk walk;
  const engine::Vec2 centre{270, 480};
  if (walking) walk.Touch(centre);
  int step = 0;
  std::int64_t allocated = 0;
  std::int64_t harvested = 0;
  for (auto _ : state) {
    const float a = static_cast<float>(step++) * 0.1f;
    walk.Frame(walking ? centre + engine::Vec2{50 * std::cos(a), 50 * std::sin(a)} : centre, allocated);
    state.PauseTiming();
    for (GameEntity* plant : walk.plants) harvested += plant->isMaterialHarvested() ? 1 : 0;
    walk.Restore();
    state.ResumeTiming();
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocated), benchmark::Counter::kAvgIterations);
  state.counters["harvests_per_frame"] =
      benchmark::Counter(static_cast<double>(harvested), benchmark::Counter::kAvgIterations);
  // What each dropped pile costs: its entity's template path.
  state.counters["allocs_per_pile"] =
      walk.droppedPiles > 0 ? static_cast<double>(allocated) / static_cast<double>(walk.droppedPiles) : 0;
  const auto& stored = walk.contexts.meta().warehouse().plants;
  state.counters["stored"] = stored.contains("pa_bench") ? stored.at("pa_bench") : 0;
}

void BM_HarvestWalk_Baseline(benchmark::State& state) { WalkFrame(state, false); }
void BM_HarvestWalk(benchmark::State& state) { WalkFrame(state, true); }
BENCHMARK(BM_HarvestWalk_Baseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HarvestWalk)->Unit(benchmark::kMicrosecond);

}  // namespace
