// A frame of the NPC systems with 10 pets and 10 workers on the main island
// among 500 plants, every tenth ripe, while the hero walks a circle (the
// baseline: the same world without NPCs); and the same frame with 500 more
// objects under the hero-nearby checks, every tenth interactable. Picked
// plants ripen again and the piles and plants the NPCs made go between
// frames, so the crowd stays the same frame after frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "BenchEngine.h"
#include "BenchIsland.h"
#include "core/config/ConfigManager.h"
#include "core/stats/HeroStatTypes.h"
#include "core/stats/UnitStatExtensions.h"
#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/VelkScript.h"
#include "game/world/interactables/HeroNearbySystem.h"
#include "game/world/interactables/InteractableObjectSystem.h"
#include "game/world/npcs/NpcExtensions.h"
#include "game/world/npcs/NpcSystems.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/stats/stats.ecs.h"
#include "generated/game/island/board/board.ecs.h"
#include "generated/game/island/plants/plants.ecs.h"
#include "generated/game/world/collectibles/collectibles.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "generated/game/world/npcs/npcs.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/Group.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/EntityLink.h"

namespace {

// Times one frame of NpcSystems, and optionally of the hero-nearby systems, in a world that is put
// back after each frame. NpcCrowd builds the config, board, hero, plants and NPCs once; NpcFrame
// then alternates Frame, which is timed, with Restore, which runs while the timer is paused.
// Restore relies on the list of plants made in the constructor to tell them from what the NPCs
// added. The order in setup matters: config and world come before the NPCs, and the systems are
// initialized last.
constexpr int kPlants = 500;
// Counted per kind: 10 of bench_pet and 10 of bench_worker make the 20 NPCs in the benchmark
// names.
constexpr int kEachKind = 10;
constexpr int kNearbyObjects = 500;

// Stands in for the world's choice of what to plant: it ignores its arguments and gives the same
// kind each time, so the choice adds no variation between runs.
class BenchPlant final : public AbstractVelkScriptFunction {
 public:
  ScriptValue Execute(FunctionData*) const override { return ScriptValue("pa_bench"); }
};

class NpcCrowd {
 public:
  NpcCrowd(bool withNpcs, bool withNearby) {
    contexts.Reset();
    VelkScript::AddFunction<BenchPlant>("NpcBenchPlant");
    ConfigManager::LoadJsonData(R"json({
      "pa_bench": {"PlantConfig": {"harvestYields": [1], "harvestTimes": [1]}},
      "dv_world_main": {"WorldConfig": {"spawnPlantFuncScript": "#NpcBenchPlant()"}},
      "bench_pet": {"PetConfig": {"pickDuration": 0.5, "range": [3], "collectRange": 1}, "NpcConfig": {"speed": 3}},
      "bench_worker": {"WorkerConfig": {"plantDuration": [1], "bushAmount": 2}, "NpcConfig": {"speed": 2}}
    })json");
    MetaContext& meta = contexts.meta();
    MetaEntity* stats = meta.CreateEntity();
    stats->AddUnitStats({});
    stats->isHeroStats(true);
    // The limit is 600 against 500 plants in the grid, which leaves room for 100 more.
    UnitStatExtensions::SetBaseValue(stats->unitStats(), HeroStatTypes::BOARD_LIMIT, kPlants + 100);
    // The meta side of the plant kind: its unique id has to equal the config key and the id that
    // BenchPlant returns.
    MetaEntity* kind = meta.CreateEntity();
    kind->AddUniqueId("pa_bench");
    kind->isPlant(true);
    kind->AddLevel(1);
    GameContext& game = contexts.game();
    game.SetWorld("dv_world_main");
    GameEntity* board = game.CreateEntity();
    board->AddPosition({0, 0, 0});
    board->AddBoard({10, 10}, 4);
    board->isMainBoard(true);
    hero = game.CreateEntity();
    hero->AddHero(false, engine::Vec2{});
    hero->AddPosition({0, 0, 0});
    for (int i = 0; i < kPlants; ++i) {
      GameEntity* plant = game.CreateEntity();
      // A grid of 23 columns, 0.85 apart, starting at (-9.5, -9.5). The division i / 23 is a
      // whole-number one and gives the row: plant 499 is in column 16 of row 21, at about (4.1,
      // 8.35).
      const engine::Vec3 at{-9.5f + 0.85f * static_cast<float>(i % 23), -9.5f + 0.85f * static_cast<float>(i / 23), 0};
      plant->AddPosition(at);
      // The view repeats the entity's position, and its link leads from the collider back to the
      // plant. With radius 0.3 and spacing 0.85 neighbouring circles stay 0.25 apart.
      engine::GameObject* view = engine::GameObject::Create("view");
      view->SetPosition(at);
      view->AddComponent<physics::CircleCollider2D>()->radius = 0.3f;
      view->AddComponent<physics::EntityLink>()->Link(plant);
      plant->isPlant(true);
      plant->AddConfigId("pa_bench");
      // Plants 0, 10, 20 and so on up to 490 are ripe, 50 in all.
      plant->isPlantReadyToCollect(i % 10 == 0);
      plants.push_back(plant);
    }
    if (withNpcs)
      for (int i = 0; i < kEachKind; ++i) {
        NpcExtensions::CreateNpc("bench_pet");
        NpcExtensions::CreateNpc("bench_worker");
      }
    if (withNearby) {
      bench_island::AddNearbyObjects(game, kNearbyObjects);
      nearby.Add(std::make_unique<HeroNearbySystem>(contexts));
      nearby.Add(std::make_unique<InteractableObjectSystem>(contexts));
    }
    // Without withNearby this feature is empty, so the calls on it here, in Frame and in the
    // destructor have no system to run.
    nearby.Initialize();
    systems = std::make_unique<NpcSystems>(contexts);
    systems->Initialize();
    // A fixed step: the game time per frame does not depend on how fast the machine runs it.
    bench->time().deltaTime = 1.0f / 60;
  }
  // Both sets of systems are shut down while the entities still exist; the contexts are emptied
  // only after that.
  ~NpcCrowd() {
    systems->TearDown();
    systems.reset();
    nearby.TearDown();
    nearby.DeactivateReactiveSystems();
    contexts.Reset();
  }

  void Frame(int step) {
    // At 0.05 radians a frame a full circle takes about 126 frames, some 2.1 seconds of game time.
    const float a = static_cast<float>(step) * 0.05f;
    hero->ReplacePosition({4 * std::cos(a), 4 * std::sin(a), 0});
    hero->ReplaceHero(true, hero->hero().direction);
    systems->Execute();
    nearby.Execute();
  }
  // Picked plants stand ripe again; what the NPCs made goes.
  void Restore() {
    // Destroyed is only a flag at this point. The list holds plain pointers, so this works as long
    // as the plant entities themselves outlive the frame.
    for (GameEntity* plant : plants) {
      plant->isDestroyed(false);
      plant->isSelectedByNpc(false);
    }
    // Entities are gathered first and destroyed in the last loop, because destroying one while
    // walking a group would change that group.
    made.clear();
    for (GameEntity* e : contexts.game().GetGroup(GameMatcher::CollectibleProduct()).GetEntities<GameEntity>())
      made.push_back(e);
    // This also gathers the 450 grid plants that were never ripe; the search in the next loop
    // spares them.
    for (GameEntity* e : contexts.game().GetGroup(GameMatcher::Plant()).GetEntities<GameEntity>())
      if (e->hasPlantProducing() || !e->isPlantReadyToCollect()) made.push_back(e);
    for (GameEntity* e : made)
      if (std::find(plants.begin(), plants.end(), e) == plants.end()) e->Destroy();
  }

  // Declared first, so the engine is up before the other members are built and goes down after
  // them.
  BenchEngine bench;
  Contexts& contexts = Contexts::sharedInstance();
  std::unique_ptr<NpcSystems> systems;
  Feature nearby;
  GameEntity* hero = nullptr;
  std::vector<GameEntity*> plants;
  std::vector<GameEntity*> made;
};

void NpcFrame(benchmark::State& state, bool withNpcs, bool withNearby = false) {
  NpcCrowd crowd(withNpcs, withNearby);
  int step = 0;
  for (auto _ : state) {
    crowd.Frame(step++);
    state.PauseTiming();
    crowd.Restore();
    state.ResumeTiming();
  }
}

void BM_NpcFrame_Baseline(benchmark::State& state) { NpcFrame(state, false); }
void BM_NpcFrame_20Npcs(benchmark::State& state) { NpcFrame(state, true); }
void BM_NpcFrame_20NpcsAnd500Nearby(benchmark::State& state) { NpcFrame(state, true, true); }

}  // namespace

BENCHMARK(BM_NpcFrame_Baseline);
BENCHMARK(BM_NpcFrame_20Npcs);
BENCHMARK(BM_NpcFrame_20NpcsAnd500Nearby);
