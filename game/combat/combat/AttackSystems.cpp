/*
 * Turns a unit's attacked flag into a hit or into projectiles, with one reactive system per attack
 * kind. Each system collects units that carry both the flag and its attack component, clears the
 * flag, and goes on only if the unit's target is still valid. Melee creates a hit entity, while
 * the two ranged systems create projectiles through a shared helper that copies the unit's side.
 * Damage is read from the unit's stats at the moment of the attack.
 */
#include "game/combat/combat/AttackSystems.h"

#include <cmath>
#include <numbers>
#include <string>

#include "core/stats/HeroStatTypes.h"
#include "core/stats/UnitStatExtensions.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "game/combat/combat/TargetExtensions.h"
#include "game/combat/projectiles/ProjectileExtensions.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/stats/stats.ecs.h"
#include "generated/game/combat/combat/combat.ecs.h"
#include "generated/game/combat/enemies/enemies.ecs.h"
#include "generated/game/combat/projectiles/projectiles.ecs.h"

namespace {

// The live target of a unit that has one, else null.
GameEntity* LiveTarget(const GameEntity& unit) {
  return unit.hasTarget() && TargetExtensions::IsValid(unit.target()) ? unit.target().entity.Get() : nullptr;
}

double Damage(const GameEntity& unit) {
  // A unit without stats still attacks, but for 0 damage.
  return unit.hasUnitStats() ? UnitStatExtensions::GetStatFinalValue(unit.unitStats(), HeroStatTypes::DAMAGE) : 0;
}

std::string Uid(const GameEntity& unit) { return unit.hasUniqueId() ? unit.uniqueId().id : std::string(); }

engine::Vec3 AttackPositionOf(const GameEntity& entity) {
  // An entity without a position counts as standing at the origin.
  return entity.hasPosition() ? entity.position().value : engine::Vec3{};
}

// `v` turned about z by `degrees`, counter-clockwise.
engine::Vec3 Rotated(engine::Vec3 v, float degrees) {
  // The trigonometric functions take radians. Turning (0, 1, 0) by 90 degrees gives a cosine of 0
  // and a sine of 1, hence (-1, 0, 0); z passes through unchanged.
  const float r = degrees * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(r);
  const float s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// A projectile of the unit's side; null when its configuration is missing.
GameEntity* Fire(GameContext& game, const GameEntity& unit, const std::string& id, engine::Vec3 from, engine::Vec3 to,
                 double damage) {
  GameEntity* projectile = ProjectileExtensions::CreateProjectile(game, id, from, to, damage, Uid(unit), 0);
  if (projectile == nullptr) return nullptr;
  // The side is copied from the unit as two independent flags, so a unit with neither leaves the
  // projectile without a side.
  if (unit.isAlly()) projectile->isAllyProjectile(true);
  if (unit.isEnemy()) projectile->isEnemyProjectile(true);
  return projectile;
}

void ApplyModifiers(const GameEntity& unit, GameEntity& projectile, engine::Vec3 target) {
  if (!unit.hasProjectileModifiers()) return;
  for (const auto& [source, modifier] : unit.projectileModifiers().modifiers) {
    if (!modifier) continue;
    // Built anew for each modifier, so arguments set by one do not reach the next. The
    // projectile's position is also read again each time, so a move made by an earlier modifier is
    // seen.
    FunctionData data;
    data.source = source;
    ProjectileExtensions::FillProjectileArgs(data, projectile, AttackPositionOf(projectile), target, Uid(unit));
    modifier->Execute(&data);
  }
}

}  // namespace

MeleeAttackSystem::MeleeAttackSystem(Contexts& contexts)
    : ReactiveSystem(
          contexts.game().CreateCollector(GameMatcher::AllOf(GameMatcher::Attacked(), GameMatcher::MeleeAttacker()))),
      game_(contexts.game()) {}

bool MeleeAttackSystem::Filter(GameEntity& entity) {
  // Checked again because a collected unit may have changed before the system runs; it must also
  // have an attacker component, which the collector does not ask for.
  return entity.isAttacked() && entity.hasAttacker() && entity.isMeleeAttacker();
}

void MeleeAttackSystem::Execute(std::span<GameEntity* const> entities) {
  for (GameEntity* unit : entities) {
    // Cleared before the target is checked, so an attack whose target is gone is used up rather
    // than left pending. Clearing it also lets the next attack trigger the collector again.
    unit->isAttacked(false);
    unit->isHitAnimation(false);
    if (GameEntity* target = LiveTarget(*unit))
      game_.CreateEntity()->AddHit(Uid(*unit), entities::EntityHandle<GameEntity>(target), Damage(*unit), 0);
  }
}

RangedAttackSystem::RangedAttackSystem(Contexts& contexts)
    : ReactiveSystem(
          contexts.game().CreateCollector(GameMatcher::AllOf(GameMatcher::Attacked(), GameMatcher::RangedAttacker()))),
      game_(contexts.game()) {}

bool RangedAttackSystem::Filter(GameEntity& entity) {
  return entity.isAttacked() && entity.hasAttacker() && entity.hasRangedAttacker();
}

void RangedAttackSystem::Execute(std::span<GameEntity* const> entities) {
  for (GameEntity* unit : entities) {
    unit->isAttacked(false);
    const GameEntity* target = LiveTarget(*unit);
    if (target == nullptr) continue;
    const engine::Vec3 from = AttackPositionOf(*unit);
    const engine::Vec3 to = AttackPositionOf(*target);
    const double damage = Damage(*unit);
    // A copy, so the id stays usable for the additional projectiles even if a modifier changes the
    // unit's component.
    const std::string id = unit->rangedAttacker().projectileId;
    GameEntity* main = Fire(game_, *unit, id, from, to, damage);
    // The additional projectiles use the same id, so they are not tried when the main one cannot
    // be made.
    if (main == nullptr) continue;
    ApplyModifiers(*unit, *main, to);
    if (!unit->hasAdditionalProjectiles()) continue;
    const engine::Vec3 towards = engine::Normalized(to - from);
    for (const auto& extra : unit->additionalProjectiles().projectiles) {
      // Only the length of the offset counts, not its direction: (3, 4, 0) moves the start 5 units
      // towards the target.
      const engine::Vec3 start = from + towards * extra.offset.Length();
      // The end point lies one step along the turned direction and serves as an aim, not as the
      // target's place. Modifiers below still receive the real target position.
      if (GameEntity* projectile = Fire(game_, *unit, id, start, start + Rotated(towards, extra.angle), damage))
        ApplyModifiers(*unit, *projectile, to);
    }
  }
}

MultipleRangedAttackSystem::MultipleRangedAttackSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(
          GameMatcher::AllOf(GameMatcher::Attacked(), GameMatcher::MultipleRangedAttacker()))),
      game_(contexts.game()) {}

bool MultipleRangedAttackSystem::Filter(GameEntity& entity) {
  return entity.isAttacked() && entity.hasAttacker() && entity.hasMultipleRangedAttacker();
}

void MultipleRangedAttackSystem::Execute(std::span<GameEntity* const> entities) {
  for (GameEntity* unit : entities) {
    unit->isAttacked(false);
    // The target only decides whether to fire; the ring's directions do not depend on where it
    // stands.
    if (LiveTarget(*unit) == nullptr) continue;
    const engine::Vec3 from = AttackPositionOf(*unit);
    const double damage = Damage(*unit);
    const std::string id = unit->multipleRangedAttacker().projectileId;
    const int32_t count = unit->multipleRangedAttacker().count;
    for (int32_t i = 0; i < count; ++i) {
      // Spreads the shots evenly, starting at +y and going counter-clockwise: a count of 4 gives
      // 0, 90, 180 and 270 degrees, that is up, left, down and right. With a count of 0 or less
      // the loop body never runs, so there is no division by zero.
      const engine::Vec3 direction = Rotated({0, 1, 0}, 360.0f / static_cast<float>(count) * static_cast<float>(i));
      // Every shot uses the same id, so after one failure the rest of the ring is given up.
      if (Fire(game_, *unit, id, from, from + direction, damage) == nullptr) break;
    }
  }
}
