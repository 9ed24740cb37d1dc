/*
 * Runs the clocks and choices that lead up to an attack. InvulnerableUnitSystem ages
 * invulnerability entries, TargetingSystem leaves a Target on units that have someone in range,
 * and AttackingSystem turns a valid Target into the Attacked flag plus a timer. Targets are stored
 * with a creation index, so they are checked for validity before their entity is used. The systems
 * loop over a buffer filled from the group, because the loop bodies add and remove components that
 * can change group membership.
 */
#include "game/combat/combat/TargetingSystems.h"

#include <limits>

#include "core/stats/HeroStatTypes.h"
#include "core/stats/UnitStatExtensions.h"
#include "ecs/Contexts.h"
#include "game/combat/combat/InvulnerableUnitExtensions.h"
#include "game/combat/combat/TargetExtensions.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/stats/stats.ecs.h"
#include "generated/game/combat/combat/combat.ecs.h"
#include "generated/game/combat/enemies/enemies.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/entities/Group.h"

namespace {

float FrameTime() { return engine::GetTime().deltaTime; }

// Left squared to spare the square root; callers compare it with range * range.
float SquaredDistance(engine::Vec3 a, engine::Vec3 b) {
  const engine::Vec3 d = a - b;
  return engine::Dot(d, d);
}

float RangeOf(const GameEntity& unit) { return unit.hasAttacker() ? unit.attacker().range : 1.0f; }

// A unit without stats reads 0, which gives it an attack timer of 0.
double Stat(const GameEntity& unit, const StatAttribute& stat) {
  return unit.hasUnitStats() ? UnitStatExtensions::GetStatFinalValue(unit.unitStats(), stat) : 0;
}

}  // namespace

InvulnerableUnitSystem::InvulnerableUnitSystem(Contexts& contexts)
    : units_(contexts.game().GetGroup(GameMatcher::InvulnerableUnit())) {
  SetIdleWhenGroupEmpty(units_);
}

void InvulnerableUnitSystem::Execute() {
  if (units_.count() == 0) return;
  const float dt = FrameTime();
  for (GameEntity* unit : units_.GetEntities(buffer_)) {
    // Walks backwards and fetches the component anew on each pass, since a removal can shrink the
    // list or drop the component. With entries a, b, a and the last one expiring, both a entries
    // go, i becomes min(2, 1) = 1, and the next pass looks at b.
    for (size_t i = unit->invulnerableUnit().data.size(); i-- > 0;) {
      auto& entry = unit->invulnerableUnit().data[i];
      // Entries added with 0 or less have no clock and stay until removed by id.
      if (entry.duration <= 0) continue;
      entry.duration -= dt;
      if (entry.duration > 0) continue;
      // Copied because `entry` refers into the list that the removal is about to rearrange.
      const std::string id = entry.id;
      InvulnerableUnitExtensions::RemoveInvulnerability(*unit, id);
      if (!unit->hasInvulnerableUnit()) break;
      // The removal took entries after this one too; go on below what is left.
      i = std::min(i, unit->invulnerableUnit().data.size());
    }
  }
  buffer_.clear();
}

// InSea units are kept out of picking but not out of targeted_, so a target they already hold
// lasts until it fails the checks in Execute.
TargetingSystem::TargetingSystem(Contexts& contexts)
    : targeted_(contexts.game().GetGroup(GameMatcher::AllOf(GameMatcher::Targeter(), GameMatcher::Target()))),
      heroTargeters_(contexts.game().GetGroup(
          GameMatcher::AllOf(GameMatcher::Targeter(), GameMatcher::Hero()).NoneOf(GameMatcher::InSea()))),
      enemyTargeters_(contexts.game().GetGroup(
          GameMatcher::AllOf(GameMatcher::Targeter(), GameMatcher::Enemy()).NoneOf(GameMatcher::InSea()))),
      heroes_(contexts.game().GetGroup(GameMatcher::AllOf(GameMatcher::Targetable(), GameMatcher::Hero()))),
      enemies_(contexts.game().GetGroup(GameMatcher::AllOf(GameMatcher::Targetable(), GameMatcher::Enemy()))) {
  // With no targeter there is no target to keep or pick.
  SetIdleWhenGroupEmpty(contexts.game().GetGroup(GameMatcher::Targeter()));
}

// The unit must have a position; Pick checks that before calling.
GameEntity* TargetingSystem::FindTarget(const GameEntity& unit, const std::vector<GameEntity*>& candidates) {
  GameEntity* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  const engine::Vec3 at = unit.position().value;
  for (GameEntity* candidate : candidates) {
    if (candidate == &unit || !candidate->hasPosition()) continue;
    const float distance = SquaredDistance(at, candidate->position().value);
    if (distance < bestDistance) {
      best = candidate;
      bestDistance = distance;
    }
  }
  const float range = RangeOf(unit);
  // Testing only the nearest is enough: if it is out of range, so are the others. With range 3 the
  // limit is 9, so a candidate 2 away in both x and y (8) is accepted.
  return best != nullptr && bestDistance <= range * range ? best : nullptr;
}

void TargetingSystem::Pick(entities::Group& targeters, entities::Group& candidates) {
  if (targeters.count() == 0) return;
  candidates.GetEntities(candidates_);
  for (GameEntity* unit : targeters.GetEntities(buffer_)) {
    // Removed before the position check, so a unit that has lost its position ends up with no
    // target.
    if (unit->hasTarget()) unit->RemoveTarget();
    if (!unit->hasPosition()) continue;
    if (GameEntity* target = FindTarget(*unit, candidates_))
      unit->AddTarget(entities::EntityHandle<GameEntity>(target), target->creationIndex());
  }
}

void TargetingSystem::Execute() {
  for (GameEntity* unit : targeted_.GetEntities(buffer_)) {
    const TargetComponent& target = unit->target();
    const GameEntity* other = target.entity.Get();
    // IsValid must come first: it rules out a null entity before `other` is dereferenced.
    bool keep =
        TargetExtensions::IsValid(target) && other->isTargetable() && unit->hasPosition() && other->hasPosition();
    if (keep) {
      const float range = RangeOf(*unit);
      keep = SquaredDistance(unit->position().value, other->position().value) <= range * range;
    }
    if (!keep) unit->RemoveTarget();
  }
  Pick(heroTargeters_, enemies_);
  Pick(enemyTargeters_, heroes_);
  buffer_.clear();
  candidates_.clear();
}

// Units that Died leave the group, so their timers stop and they start no attack.
AttackingSystem::AttackingSystem(Contexts& contexts)
    : attackers_(contexts.game().GetGroup(GameMatcher::AllOf(GameMatcher::Attacker()).NoneOf(GameMatcher::Died()))) {
  SetIdleWhenGroupEmpty(attackers_);
}

void AttackingSystem::Execute() {
  if (attackers_.count() == 0) return;
  const float dt = FrameTime();
  for (GameEntity* unit : attackers_.GetEntities(buffer_)) {
    // The frame in which the timer runs out only removes it; the next attack can start on the
    // following run.
    if (unit->hasAttackingTimer()) {
      unit->attackingTimer().timer -= dt;
      if (unit->attackingTimer().timer <= 0) unit->RemoveAttackingTimer();
      continue;
    }
    // A unit still flagged Attacked doesn't start another attack until the flag is cleared
    // elsewhere.
    if (unit->isAttacked() || !unit->hasTarget() || !TargetExtensions::IsValid(unit->target()) ||
        !unit->target().entity.Get()->isTargetable())
      continue;
    unit->isAttacked(true);
    const double speed = Stat(*unit, HeroStatTypes::ATTACK_SPEED);
    const double time = Stat(*unit, HeroStatTypes::ATTACK_TIME);
    // An ATTACK_TIME of 1.5 at ATTACK_SPEED 2 waits 0.75; a speed of 0 would divide by zero, so
    // the plain time is used.
    unit->AddAttackingTimer(static_cast<float>(speed != 0 ? time / speed : time));
  }
  buffer_.clear();
}
