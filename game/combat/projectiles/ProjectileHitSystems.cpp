/*
 * Turns projectile contact into hit entities and decides when projectiles end. Movement replaces a
 * projectile's position, which wakes the contact system; a lob that strikes on landing waits for
 * its reached flag instead. Both pass through Strike, which creates the hit and lists the unit in
 * the projectile's ProjectileHit, and then AfterStrike, which runs the configured reaction. The
 * bouncing system is woken by that same component and picks the next target. The remaining systems
 * count down timers. A projectile is ended by its Destroyed flag, which is only set here, not
 * acted on.
 */
#include "game/combat/projectiles/ProjectileHitSystems.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/utils/Dbg.h"
#include "game/combat/combat/OppositeTeamMatcher.h"
#include "game/combat/combat/UnitsAround.h"
#include "game/world/collectibles/CollectibleEffects.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/combat/combat/combat.ecs.h"
#include "generated/game/combat/projectiles/projectiles.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/entities/Group.h"

namespace {

float FrameTime() { return engine::GetTime().deltaTime; }

// Null when no unit carries the owner's id any more, for example after its death; callers decide
// whether that matters.
GameEntity* Owner(GameContext& game, const GameEntity& projectile) {
  return ContextsExtensions::GetEntityWithUniqueId(game, projectile.projectileOwner().unitUid);
}

// Matching is by unique id, so a unit without one cannot be ignored.
bool Ignores(const GameEntity& projectile, const GameEntity& unit) {
  const auto& ignore = projectile.projectileOwner().ignoreList;
  return !ignore.empty() && unit.hasUniqueId() &&
         std::find(ignore.begin(), ignore.end(), unit.uniqueId().id) != ignore.end();
}

// A hit entity for the damage system, the unit listed among this frame's.
void Strike(GameContext& game, GameEntity& projectile, GameEntity& unit) {
  GameEntity* hit = game.CreateEntity();
  hit->AddHit(projectile.projectileOwner().unitUid, entities::EntityHandle<GameEntity>(&unit),
              projectile.projectile().damage, projectile.projectileOwner().chain);
  // The component is added by the first strike only, and later strikes extend its list in place.
  // Systems that wait for the component are therefore woken once, however many units are struck
  // together.
  if (!projectile.hasProjectileHit()) projectile.AddProjectileHit({});
  projectile.projectileHit().hitEntities.emplace_back(&unit);
}

bool StruckThisFrame(const GameEntity& projectile, const GameEntity& unit) {
  if (!projectile.hasProjectileHit()) return false;
  const auto& hits = projectile.projectileHit().hitEntities;
  return std::any_of(hits.begin(), hits.end(), [&](const auto& each) { return each.Get() == &unit; });
}

// What follows a strike: the on-hit function, the hit effect, the end of a
// projectile that ends on its first strike.
void AfterStrike(GameEntity& projectile, GameEntity* owner, const std::vector<GameEntity*>& targets) {
  if (projectile.hasConfigId()) {
    ConfigEntity* config = nullptr;
    if (ConfigManager::TryGetConfig(projectile.configId().id, config) && config->hasProjectileConfig())
      if (const auto& onHit = config->projectileConfig().onHitFunc) {
        FunctionData data;
        data.source = projectile.configId().id;
        data.args.Set("projectile_entity", ScriptValue(static_cast<entities::Entity*>(&projectile)));
        data.args.Set("owner", ScriptValue(static_cast<entities::Entity*>(owner)));
        data.args.Set("targets", ScriptValue::Make<std::vector<GameEntity*>>(targets));
        onHit->Execute(&data);
      }
  }
  // Reading the position relies on the filters of both calling systems, which demand one.
  if (projectile.hasProjectileHitVFX())
    CollectibleEffects::PlayVfx(projectile.projectileHitVFX().path, projectile.position().value);
  // Read after the on-hit function, so a function that changes the flag decides whether the
  // projectile survives.
  if (projectile.projectile().destroyOnHit) projectile.isDestroyed(true);
}

float SquaredDistance(engine::Vec3 a, engine::Vec3 b) {
  const engine::Vec3 d = a - b;
  return engine::Dot(d, d);
}

}  // namespace

ProjectileHitSystem::ProjectileHitSystem(Contexts& contexts)
    : ReactiveSystem(
          contexts.game().CreateCollector(GameMatcher::AllOf(GameMatcher::Position(), GameMatcher::Projectile()))),
      game_(contexts.game()) {}

// Projectiles that strike on reach are left to the other system; otherwise a lob would hit units
// it merely flies over.
bool ProjectileHitSystem::Filter(GameEntity& entity) {
  return entity.hasPosition() && entity.hasProjectile() && entity.hasProjectileOwner() &&
         !entity.isProjectileHitOnReach() && !entity.isDestroyed();
}

// Removes from the list what may not be struck. For a piercing projectile it also records each
// remaining candidate in the new history and drops those found in historyBuffer_, the contacts of
// the previous test. A unit first touched in test 1 is struck, still touching in test 2 it is
// dropped, and after a test without it, it can be struck again.
void ProjectileHitSystem::Strikable(GameEntity& projectile, const GameEntity* owner, std::vector<GameEntity*>& units) {
  const bool pierces = !projectile.projectile().destroyOnHit;
  std::erase_if(units, [&](GameEntity* unit) {
    if (unit == owner || Ignores(projectile, *unit) || !unit->isTargetable()) return true;
    if (!pierces) return false;
    if (!projectile.hasProjectileHitHistory()) projectile.AddProjectileHitHistory({});
    // Recorded before the lookup, so a unit that is dropped stays in the history for the next
    // test. Running for both contacts and area can record an index twice, which is harmless since
    // only membership counts.
    projectile.projectileHitHistory().entities.push_back(unit->creationIndex());
    return std::find(historyBuffer_.begin(), historyBuffer_.end(), unit->creationIndex()) != historyBuffer_.end();
  });
}

void ProjectileHitSystem::Execute(std::span<GameEntity* const> entities) {
  for (GameEntity* projectile : entities) {
    // The filter ran before this loop, and the on-hit function of an earlier projectile in the
    // batch may have ended this one since.
    if (projectile->isDestroyed()) continue;
    historyBuffer_.clear();
    if (projectile->hasProjectileHitHistory()) {
      // Moves the previous contacts into the buffer and leaves the entity an empty list, which
      // Strikable fills anew. The buffer must be cleared first, or another projectile's contacts
      // would suppress strikes.
      std::swap(historyBuffer_, projectile->projectileHitHistory().entities);
      projectile->projectileHitHistory().entities.clear();
    }
    GameEntity* owner = Owner(game_, *projectile);
    EnemyExtensions::GetUnitsAround(*projectile, true, projectile->projectile().projectileSize, contacts_);
    Strikable(*projectile, owner, contacts_);
    // Contact is the trigger and area the effect: units within the area alone do not set off a
    // strike.
    if (contacts_.empty()) continue;
    // Two lists are kept: area_ is narrowed to the units that take a blow, while found_ stays
    // whole for the on-hit function, which may thus see units that were not struck.
    EnemyExtensions::GetUnitsAround(*projectile, true, projectile->projectile().areaRange, found_);
    area_ = found_;
    Strikable(*projectile, owner, area_);
    for (GameEntity* unit : area_)
      // A view with two colliders is one unit: it takes one blow.
      if (!StruckThisFrame(*projectile, *unit)) Strike(game_, *projectile, *unit);
    AfterStrike(*projectile, owner, found_);
  }
}

ProjectileHitOnReachSystem::ProjectileHitOnReachSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(GameMatcher::AllOf(
          GameMatcher::ProjectileReached(), GameMatcher::Projectile(), GameMatcher::ProjectileHitOnReach()))),
      game_(contexts.game()) {}

bool ProjectileHitOnReachSystem::Filter(GameEntity& entity) {
  return entity.isProjectileReached() && entity.hasProjectile() && entity.isProjectileHitOnReach() &&
         entity.hasProjectileOwner() && entity.hasPosition();
}

void ProjectileHitOnReachSystem::Execute(std::span<GameEntity* const> entities) {
  for (GameEntity* projectile : entities) {
    GameEntity* owner = Owner(game_, *projectile);
    if (owner == nullptr) continue;
    EnemyExtensions::GetUnitsAround(*projectile, true, projectile->projectile().areaRange, area_);
    for (GameEntity* unit : area_)
      if (unit->isTargetable() && !StruckThisFrame(*projectile, *unit)) Strike(game_, *projectile, *unit);
    // Runs even when no unit was in the area, so a lob landing on empty ground still plays its
    // effect and can end.
    AfterStrike(*projectile, owner, area_);
  }
}

MissedProjectileSystem::MissedProjectileSystem(Contexts& contexts)
    : projectiles_(contexts.game().GetGroup(GameMatcher::MissedProjectile())) {
  SetIdleWhenGroupEmpty(projectiles_);
}

void MissedProjectileSystem::Execute() {
  if (projectiles_.count() == 0) return;
  const float dt = FrameTime();
  for (GameEntity* projectile : projectiles_.GetEntities(buffer_)) {
    projectile->missedProjectile().timeToDisappear -= dt;
    if (projectile->missedProjectile().timeToDisappear <= 0) projectile->isDestroyed(true);
  }
  buffer_.clear();
}

ProjectileLifetimeSystem::ProjectileLifetimeSystem(Contexts& contexts)
    : projectiles_(
          contexts.game().GetGroup(GameMatcher::AllOf(GameMatcher::Projectile()).NoneOf(GameMatcher::Destroyed()))) {
  SetIdleWhenGroupEmpty(projectiles_);
}

void ProjectileLifetimeSystem::Execute() {
  if (projectiles_.count() == 0) return;
  const float dt = FrameTime();
  // Iterates over a copy, because setting Destroyed takes the entity out of this group during the
  // loop.
  for (GameEntity* projectile : projectiles_.GetEntities(buffer_)) {
    if (projectile->hasProjectileLifetime()) {
      projectile->projectileLifetime().remainingTime -= dt;
      if (projectile->projectileLifetime().remainingTime <= 0) projectile->isDestroyed(true);
    }
    // The bound is a squared distance, so the radius is about 14.1 units. At (10, 10, 0) the
    // square is 200 and the projectile flies on; at (10, 11, 0) it is 221 and it ends.
    if (projectile->hasPosition() && SquaredDistance(projectile->position().value, {}) > kSquaredBound)
      projectile->isDestroyed(true);
  }
  buffer_.clear();
}

ScaleDownProjectileSystem::ScaleDownProjectileSystem(Contexts& contexts)
    : projectiles_(
          contexts.game().GetGroup(GameMatcher::AllOf(GameMatcher::Projectile(), GameMatcher::ScaleDownProjectile()))) {
  SetIdleWhenGroupEmpty(projectiles_);
}

void ScaleDownProjectileSystem::Execute() {
  if (projectiles_.count() == 0) return;
  const float dt = FrameTime();
  for (GameEntity* projectile : projectiles_.GetEntities(buffer_)) {
    ScaleDownProjectileComponent& shrink = projectile->scaleDownProjectile();
    // With a duration of 2 and a timer of 0.5, t is 0.25 and size and range are three quarters of
    // their initial values. Scaling from the initial values keeps the shrinking linear instead of
    // compounding. A duration of zero or less gives t = 1, which also avoids the division.
    const float t = shrink.duration > 0 ? std::clamp(shrink.timer / shrink.duration, 0.0f, 1.0f) : 1.0f;
    projectile->projectile().projectileSize = shrink.initialSize * (1 - t);
    projectile->projectile().areaRange = shrink.initialRange * (1 - t);
    shrink.timer += dt;
    if (shrink.timer >= shrink.duration) {
      projectile->isDestroyed(true);
      continue;
    }
    projectile->ReplaceScale(engine::Vec3{1 - t, 1 - t, 1 - t});
    // The value is unchanged; replacing it is what wakes the contact system for another test.
    if (projectile->hasPosition()) projectile->ReplacePosition(projectile->position().value);
  }
  buffer_.clear();
}

BouncingProjectileSystem::BouncingProjectileSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(
          GameMatcher::AllOf(GameMatcher::BouncingProjectile(), GameMatcher::ProjectileHit()))),
      game_(contexts.game()) {}

bool BouncingProjectileSystem::Filter(GameEntity& entity) {
  return entity.hasBouncingProjectile() && entity.hasProjectileHit() && entity.hasProjectile() && entity.hasPosition();
}

// A projectile with counter 2, fall-off 0.5 and damage 10 strikes for 10, 5 and 2.5: the counter
// goes to 1, 0 and then -1, which ends it. This needs a projectile that does not end on its first
// strike, since the mark set by AfterStrike is not taken back here.
void BouncingProjectileSystem::Execute(std::span<GameEntity* const> entities) {
  for (GameEntity* projectile : entities) {
    BouncingProjectileComponent& bounce = projectile->bouncingProjectile();
    // Struck units are remembered for the whole flight, so it never returns to one that has an id.
    // A handle may already be empty if its unit is gone.
    for (const auto& struck : projectile->projectileHit().hitEntities)
      if (const GameEntity* unit = struck.Get(); unit != nullptr && unit->hasUniqueId())
        bounce.hitTargets.push_back(unit->uniqueId().id);
    const engine::Vec3 at = projectile->position().value;
    GameEntity* next = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (GameEntity* unit :
         game_.GetGroup(GameMatcherCombat::GetOppositeTeamMatcher(*projectile)).GetEntities<GameEntity>()) {
      if (!unit->hasPosition()) continue;
      if (unit->hasUniqueId() &&
          std::find(bounce.hitTargets.begin(), bounce.hitTargets.end(), unit->uniqueId().id) != bounce.hitTargets.end())
        continue;
      // Squared distances order units just as true ones do, without a square root.
      const float distance = SquaredDistance(unit->position().value, at);
      if (distance < best) {
        best = distance;
        next = unit;
      }
    }
    if (next != nullptr) {
      if (projectile->hasLinearProjectile())
        projectile->linearProjectile().direction = next->position().value - at;
      else
        Dbg::LogError("BounceOnHitVSF: projectile entity does not have LinearProjectile component");
      --bounce.counter;
      projectile->projectile().damage *= bounce.fallOffPerBounce;
    } else {
      projectile->isDestroyed(true);
    }
    if (bounce.counter < 0) projectile->isDestroyed(true);
  }
}
