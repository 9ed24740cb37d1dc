/*
 * Gives combat tests a headless engine, registered attack and projectile scripts, and units that
 * exist twice: as an entity with components and as a scene object with a circle collider. A link
 * component on the view leads from the collider back to the entity. Position is held on both
 * sides, so tests create units with Unit or Hero and move them with Place to keep the two in step.
 * Hits and Shots read back what the systems under test produced.
 */
#pragma once

#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/stats/HeroStatTypes.h"
#include "core/stats/UnitStatExtensions.h"
#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "framework/script/VelkScript.h"
#include "game/combat/combat/AttackScriptFunctions.h"
#include "game/combat/projectiles/ProjectileScriptFunctions.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/stats/stats.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/combat/combat/combat.ecs.h"
#include "generated/game/combat/enemies/enemies.ecs.h"
#include "generated/game/combat/projectiles/projectiles.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/Group.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/EntityLink.h"
#include "support/EngineFixture.h"

namespace combat_test {

// Projectile kinds: "arrow" flies straight and ends on its first strike,
// "pierce" flies on through, "lob" is lobbed and strikes where it lands.
inline constexpr const char* kProjectiles = R"json({
  "arrow": {"ProjectileConfig": {"prefab": "Prefabs/Projectiles/Arrow", "projectileSize": 0.2, "hitRange": 0.2,
                                 "lifetime": 3, "destroyOnHit": true,
                                 "movementScript": "#LinearMovement(\"speed\":6)"}},
  "pierce": {"ProjectileConfig": {"prefab": "Prefabs/Projectiles/Arrow", "projectileSize": 0.2, "hitRange": 0.2,
                                  "movementScript": "#LinearMovement(\"speed\":1)"}},
  "lob": {"ProjectileConfig": {"prefab": "Prefabs/Projectiles/Stone", "hitRange": 1, "hitOnReach": true,
                               "destroyOnHit": true, "movementScript": "#ArcMovement(\"duration\":2)"}},
  "still": {"ProjectileConfig": {"prefab": "Prefabs/Projectiles/Arrow", "projectileSize": 0.2, "hitRange": 0.2}}
})json";

// The shared contexts of a headless engine with the combat script
// functions and projectile kinds, and units whose views are circle colliders.
class CombatTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The contexts are shared by the whole process, so entities left by an earlier test are
    // cleared here, before anything is created, and again in TearDown.
    contexts.Reset();
    VelkScript::AddFunction<LinearMovementVSF>("LinearMovement");
    VelkScript::AddFunction<ArcMovementVSF>("ArcMovement");
    VelkScript::AddFunction<RotatingProjectileMovementVSF>("RotatingProjectileMovement");
    VelkScript::AddFunction<InitScaleDownProjectileVSF>("InitScaleDownProjectile");
    VelkScript::AddFunction<MeleeAttackerVSF>("MeleeAttacker");
    VelkScript::AddFunction<RangedAttackerVSF>("RangedAttacker");
    VelkScript::AddFunction<MultipleRangedAttackerVSF>("MultipleRangedAttacker");
    ConfigManager::LoadJsonData(kProjectiles);
    SetDelta(0.1f);
  }
  void TearDown() override {
    contexts.Reset();
    EngineTest::TearDown();
  }

  GameContext& game() { return contexts.game(); }
  void SetDelta(float seconds) {
    // Both clocks get the same step, so a system advances equally whichever one it reads. The
    // default set in SetUp is a tenth of a second, which makes ten frames one second.
    engine().time().deltaTime = seconds;
    engine().time().unscaledDeltaTime = seconds;
  }

  // A targetable unit at `at` with health, stats and a view collider of
  // `radius`, linked to it.
  GameEntity* Unit(const std::string& uid, engine::Vec3 at, bool ally, float radius = 0.3f) {
    // A unit starts at 100 of 100 health, which makes results easy to work out, and gets exactly
    // one side: ally, or else enemy.
    GameEntity* e = game().CreateEntity();
    e->AddUniqueId(uid);
    e->AddPosition(at);
    e->isTargetable(true);
    if (ally)
      e->isAlly(true);
    else
      e->isEnemy(true);
    e->AddHealth(100, 100);
    e->AddUnitStats({});
    engine::GameObject* view = engine::GameObject::Create(uid);
    view->SetPosition(at);
    view->AddComponent<physics::CircleCollider2D>()->radius = radius;
    // Physics finds colliders, not entities; the link is what lets a collider that was found be
    // traced to its unit.
    view->AddComponent<physics::EntityLink>()->Link(e);
    // The order of creation becomes the view's index, which Place expects.
    views_.push_back(view);
    return e;
  }
  GameEntity* Hero(engine::Vec3 at = {}) {
    // The hero is a normal allied unit with the fixed id "hero", so it takes up a view index like
    // other units and hits can name it as their attacker.
    GameEntity* hero = Unit("hero", at, true);
    hero->AddHero(false, {});
    return hero;
  }
  void SetStat(GameEntity& unit, const StatAttribute& stat, double value) {
    // Sets the base value, so the stats must still be on the unit.
    UnitStatExtensions::SetBaseValue(unit.unitStats(), stat, value);
  }
  // Moves a unit and its view.
  void Place(GameEntity& unit, size_t view, engine::Vec3 at) {
    // The caller passes the unit's index in order of creation: with a hero made first and an enemy
    // second, the enemy's view is 1. A wrong index would move another unit's collider and leave
    // this one's behind.
    unit.ReplacePosition(at);
    views_[view]->SetPosition(at);
  }
  std::vector<GameEntity*> Hits() {
    // The pointers are copied into a new list, so it does not follow later changes to the group;
    // call again after running a system.
    std::vector<GameEntity*> hits;
    for (GameEntity* e : game().GetGroup(GameMatcher::Hit()).GetEntities<GameEntity>()) hits.push_back(e);
    return hits;
  }
  std::vector<GameEntity*> Shots() {
    std::vector<GameEntity*> all;
    for (GameEntity* e : game().GetGroup(GameMatcher::Projectile()).GetEntities<GameEntity>()) all.push_back(e);
    return all;
  }

  Contexts& contexts = Contexts::sharedInstance();
  std::vector<engine::GameObject*> views_;
};

}  // namespace combat_test
