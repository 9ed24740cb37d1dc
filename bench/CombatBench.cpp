// A frame of combat with 60 enemies in rings round the hero, each a
// targetable unit with a view collider that attacks in melee (the nearest
// ring reaches the hero), and 150 piercing projectiles
// circling the hero through them (the baseline: the same enemies and no
// projectiles); a frame with 100 more units burning and spreading among
// the enemies and 50 drops flying to the hero (beside the same baseline);
// and the area query alone, 150 times a frame, which must not allocate.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "BenchEngine.h"
#include "core/config/ConfigManager.h"
#include "core/stats/HeroStatTypes.h"
#include "core/stats/UnitStatExtensions.h"
#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "framework/script/FunctionData.h"
#include "framework/script/VelkScript.h"
#include "game/combat/combat/CombatSystems.h"
#include "game/combat/combat/UnitsAround.h"
#include "game/combat/combat_effects/CombatItemEffectScriptFunctions.h"
#include "game/combat/combat_effects/DamageOverTimeExtensions.h"
#include "game/combat/drops/CollectibleDropExtensions.h"
#include "game/combat/projectiles/ProjectileExtensions.h"
#include "game/combat/projectiles/ProjectileScriptFunctions.h"
#include "generated/GameCleanupSystems.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/stats/stats.ecs.h"
#include "generated/game/combat/combat/combat.ecs.h"
#include "generated/game/combat/combat_effects/combat_effects.ecs.h"
#include "generated/game/combat/dungeons/dungeons.ecs.h"
#include "generated/game/combat/enemies/enemies.ecs.h"
#include "generated/game/combat/projectiles/projectiles.ecs.h"
#include "generated/game/world/collectibles/collectibles.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/Group.h"
#include "platform/physics/BroadPhase.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/EntityLink.h"
#include "tests/support/AllocationCounting.h"

namespace {

constexpr int kEnemies = 60;
constexpr int kProjectiles = 150;
constexpr int kBurning = 100;
constexpr int kDrops = 50;
constexpr int kSplashEffects = 5;

class Arena {
 public:
  explicit Arena(bool withProjectiles, bool withFireAndDrops = false) {
    contexts.Reset();
    VelkScript::AddFunction<RotatingProjectileMovementVSF>("RotatingProjectileMovement");
    VelkScript::AddFunction<LinearMovementVSF>("LinearMovement");
    VelkScript::AddFunction<SplashDamageVSF>("SplashDamage");
    ConfigManager::LoadJsonData(R"json({"orbit": {"ProjectileConfig": {"prefab": "Prefabs/Projectiles/StaffBall",
        "projectileSize": 0.2, "hitRange": 0.4,
        "movementScript": "#RotatingProjectileMovement(\"distance\":3,\"speed\":90)"}},
      "bolt": {"ProjectileConfig": {"prefab": "Prefabs/Projectiles/BowArrow", "projectileSize": 0.2, "hitRange": 0.3,
        "lifetime": 1, "destroyOnHit": true, "movementScript": "#LinearMovement(\"speed\":12)"}}})json");
    GameContext& game = contexts.game();
    hero = Unit(game, "hero", {0, 0, 0}, true);
    hero->AddHero(false, engine::Vec2{});
    for (int i = 0; i < kEnemies; ++i) {
      const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kEnemies;
      const float r = 1 + static_cast<float>(i % 3);
      GameEntity* enemy = Unit(game, "enemy_" + std::to_string(i), {r * std::cos(a), r * std::sin(a), 0}, false);
      enemy->isTargeter(true);
      enemy->AddAttacker(1.5f);
      enemy->isMeleeAttacker(true);
      UnitStatExtensions::SetBaseValue(enemy->unitStats(), HeroStatTypes::ATTACK_TIME, 1);
      UnitStatExtensions::SetBaseValue(enemy->unitStats(), HeroStatTypes::ATTACK_SPEED, 1);
      UnitStatExtensions::SetBaseValue(enemy->unitStats(), HeroStatTypes::DAMAGE, 1);
    }
    for (int i = 0; withProjectiles && i < kProjectiles; ++i) {
      GameEntity* p = ProjectileExtensions::CreateProjectile(game, "orbit", {}, {}, 1, "hero", 0);
      p->isAllyProjectile(true);
      p->rotatingProjectile().currentAngle = 360.0f * static_cast<float>(i) / kProjectiles - 360;
      p->rotatingProjectile().distanceFromOrbit = 2 + static_cast<float>(i % 3);
    }
    for (int i = 0; withFireAndDrops && i < kBurning; ++i) {
      // Rings just outside the enemies', close enough to light neighbours;
      // the fire outlasts the run.
      const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kBurning;
      const float r = 4.5f + 0.4f * static_cast<float>(i % 2);
      GameEntity* unit = Unit(game, "burning_" + std::to_string(i), {r * std::cos(a), r * std::sin(a), 0}, false);
      // Every other one was struck by fire; the rest catch it from them.
      if (i % 2 != 0) continue;
      DamageOverTimeExtensions::Add(*unit, DamageOverTimeExtensions::MakeEntry("hero", "fire", 1 << 30, 0.25f, 1));
      unit->AddSpreadFire(std::to_string(i), {});
    }
    if (withFireAndDrops) {
      TopUpDrops();
      // The hero shoots bolts, and five splash effects throw each strike on
      // to its neighbours.
      hero->isTargeter(true);
      hero->AddAttacker(6);
      hero->AddRangedAttacker("bolt");
      UnitStatExtensions::SetBaseValue(hero->unitStats(), HeroStatTypes::ATTACK_TIME, 0.25);
      UnitStatExtensions::SetBaseValue(hero->unitStats(), HeroStatTypes::ATTACK_SPEED, 1);
      UnitStatExtensions::SetBaseValue(hero->unitStats(), HeroStatTypes::DAMAGE, 1);
      for (int i = 0; i < kSplashEffects; ++i) {
        FunctionData data;
        VelkScript::ParseFunction(R"(#SplashDamage("damage":1,"range":1,"maxTargets":2))")->Execute(&data);
      }
    }
    combat = std::make_unique<CombatSystems>(contexts);
    cleanup = std::make_unique<GameCleanupSystems>(contexts);
    combat->Initialize();
    bench->time().deltaTime = 1.0f / 60;
  }
  ~Arena() {
    combat->TearDown();
    combat->DeactivateReactiveSystems();
    cleanup.reset();
    combat.reset();
    contexts.Reset();
  }
  void Frame() {
    combat->Execute();
    cleanup->Execute();
  }
  // Drops that reached the hero come back far out, so 50 are always flying.
  void TopUpDrops() {
    GameContext& game = contexts.game();
    const int flying = static_cast<int>(game.GetGroup(GameMatcher::CollectCollectible()).count());
    for (int i = flying; i < kDrops; ++i) {
      const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kDrops;
      GameEntity* drop =
          CollectibleDropExtensions::DropCurrency(game, {8 * std::cos(a), 8 * std::sin(a), 0}, "gold", 1);
      drop->RemoveSpawnCollectible();
      drop->AddCollectCollectible(entities::EntityHandle<GameEntity>(hero), hero->creationIndex(), -1);
    }
  }

  BenchEngine bench;
  Contexts& contexts = Contexts::sharedInstance();
  std::unique_ptr<CombatSystems> combat;
  std::unique_ptr<GameCleanupSystems> cleanup;
  GameEntity* hero = nullptr;

 private:
  // A unit that never dies, so the fight stays the same frame after frame.
  static GameEntity* Unit(GameContext& game, const std::string& uid, engine::Vec3 at, bool ally) {
    GameEntity* e = game.CreateEntity();
    e->AddUniqueId(uid);
    e->AddPosition(at);
    e->isTargetable(true);
    if (ally)
      e->isAlly(true);
    else
      e->isEnemy(true);
    e->AddHealth(1e15, 1e15);
    e->AddUnitStats({});
    engine::GameObject* view = engine::GameObject::Create(uid);
    view->SetPosition(at);
    view->AddComponent<physics::CircleCollider2D>()->radius = 0.3f;
    view->AddComponent<physics::EntityLink>()->Link(e);
    return e;
  }
};

// How often the area queries' grid of shapes was rebuilt, a frame on average.
void CountGridBuilds(benchmark::State& state, uint64_t before) {
  state.counters["grid_builds_per_frame"] = benchmark::Counter(
      static_cast<double>(physics::Physics2D::BroadPhaseBuilds() - before), benchmark::Counter::kAvgIterations);
}

void CombatFrame(benchmark::State& state, bool withProjectiles) {
  Arena arena(withProjectiles);
  for (int i = 0; i < 120; ++i) arena.Frame();  // pools and buffers warm
  std::int64_t allocated = 0;
  const uint64_t builds = physics::Physics2D::BroadPhaseBuilds();
  for (auto _ : state) {
    const AllocationCounter counter;
    arena.Frame();
    allocated += counter.allocations();
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocated), benchmark::Counter::kAvgIterations);
  CountGridBuilds(state, builds);
}

void BM_CombatFrameEnemiesOnly(benchmark::State& state) { CombatFrame(state, false); }

// 60 enemies, 100 units burning (half of them spreading), five splash
// effects on the hero's bolts and 50 drops in flight; the drops that arrive
// are replaced outside the timing.
void BM_CombatFrame60Enemies100Burning5Splash50Drops(benchmark::State& state) {
  Arena arena(false, true);
  for (int i = 0; i < 120; ++i) {
    arena.Frame();
    arena.TopUpDrops();
  }
  std::int64_t allocated = 0;
  const uint64_t builds = physics::Physics2D::BroadPhaseBuilds();
  for (auto _ : state) {
    const AllocationCounter counter;
    arena.Frame();
    allocated += counter.allocations();
    state.PauseTiming();
    arena.TopUpDrops();
    state.ResumeTiming();
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocated), benchmark::Counter::kAvgIterations);
  CountGridBuilds(state, builds);
  state.counters["burning"] =
      static_cast<double>(arena.contexts.game().GetGroup(GameMatcher::DamageOverTime()).count());
  state.counters["projectiles"] =
      static_cast<double>(arena.contexts.game().GetGroup(GameMatcher::Projectile()).count());
}
void BM_CombatFrame60Enemies150Projectiles(benchmark::State& state) { CombatFrame(state, true); }

// 150 area queries of radius 0.4 round points among the enemies, into one
// kept list.
void BM_UnitsAround150Queries(benchmark::State& state) {
  Arena arena(true);
  for (int i = 0; i < 120; ++i) arena.Frame();
  std::vector<GameEntity*> projectiles;
  for (GameEntity* e : arena.contexts.game().GetGroup(GameMatcher::Projectile()).GetEntities<GameEntity>())
    projectiles.push_back(e);
  std::vector<GameEntity*> found;
  found.reserve(64);
  std::int64_t allocated = 0;
  std::int64_t units = 0;
  for (auto _ : state) {
    const AllocationCounter counter;
    for (GameEntity* p : projectiles) {
      EnemyExtensions::GetUnitsAround(*p, true, 0.4f, found);
      units += static_cast<std::int64_t>(found.size());
    }
    allocated += counter.allocations();
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocated), benchmark::Counter::kAvgIterations);
  state.counters["units_per_frame"] =
      benchmark::Counter(static_cast<double>(units), benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(BM_CombatFrameEnemiesOnly);
BENCHMARK(BM_CombatFrame60Enemies150Projectiles);
BENCHMARK(BM_CombatFrame60Enemies100Burning5Splash50Drops);
BENCHMARK(BM_UnitsAround150Queries);
