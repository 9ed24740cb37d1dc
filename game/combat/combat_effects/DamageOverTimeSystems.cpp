/*
 * Lights units on fire, spreads that fire and turns poison and fire entries into hits.
 * FireProjectileSystem gives struck units a fire entry and, if they lack one, a SpreadFire
 * component; SpreadFireSystem copies the fire of such units to neighbours; DamageOverTimeSystem
 * counts entries of either kind down and creates the hits. The three never call each other and
 * meet only in the components on the units.
 */
#include "game/combat/combat_effects/DamageOverTimeSystems.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "ecs/Contexts.h"
#include "game/combat/combat/UnitsAround.h"
#include "game/combat/combat_effects/DamageOverTimeExtensions.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/combat/combat/combat.ecs.h"
#include "generated/game/combat/combat_effects/combat_effects.ecs.h"
#include "generated/game/combat/projectiles/projectiles.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/entities/Group.h"

DamageOverTimeSystem::DamageOverTimeSystem(Contexts& contexts)
    : game_(contexts.game()), units_(contexts.game().GetGroup(GameMatcher::DamageOverTime())) {
  SetIdleWhenGroupEmpty(units_);
}

void DamageOverTimeSystem::Execute() {
  if (units_.count() == 0) return;
  const float dt = engine::GetTime().deltaTime;
  // The units are copied into buffer_ because RemoveDamageOverTime below takes a unit out of the
  // group during the walk.
  for (GameEntity* unit : units_.GetEntities(buffer_)) {
    if (!unit->hasDamageOverTime()) continue;
    damageByType_.clear();
    auto& effects = unit->damageOverTime().effects;
    // Walked from the back, so erasing entry i shifts only entries already handled.
    for (size_t i = effects.size(); i-- > 0;) {
      DamageOverTimeComponent_Data& entry = effects[i];
      entry.timer -= dt;
      if (entry.timer > 0) continue;
      // The timer restarts at the full interval and drops any overshoot, so an entry ticks at most
      // once a frame. With an interval of 0.5 and frames of 0.3 it goes 0.5, 0.2, -0.1, ticks, and
      // starts again from 0.5.
      entry.timer = entry.interval;
      --entry.count;
      // Two owners' poisons of 3 and 4 that tick in the same frame become one hit of 7; poison and
      // fire stay separate hits.
      auto sum = std::find_if(damageByType_.begin(), damageByType_.end(),
                              [&](const auto& each) { return each.first == entry.type; });
      if (sum == damageByType_.end())
        damageByType_.emplace_back(entry.type, entry.damage);
      else
        sum->second += entry.damage;
      if (entry.count < 1) {
        // The callback is moved out first because erase destroys the entry it lives in. It runs
        // after the erase, so it finds the unit's list without the finished entry.
        const std::shared_ptr<DamageOverTimeCallback> done = std::move(entry.onComplete);
        effects.erase(effects.begin() + static_cast<std::ptrdiff_t>(i));
        if (done) (*done)();
      }
    }
    for (const auto& [type, damage] : damageByType_)
      game_.CreateEntity()->AddHit(type, entities::EntityHandle<GameEntity>(unit), damage, 0);
    // Checked again since callbacks have run in between. Removing the empty list takes the unit
    // out of units_, which lets the system go idle.
    if (unit->hasDamageOverTime() && unit->damageOverTime().effects.empty()) unit->RemoveDamageOverTime();
  }
  buffer_.clear();
}

FireProjectileSystem::FireProjectileSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(
          GameMatcher::AllOf(GameMatcher::FireProjectile(), GameMatcher::ProjectileHit()))) {}

// The owner is required here though the collector does not ask for it, because Execute reads
// unitUid without a check.
bool FireProjectileSystem::Filter(GameEntity& entity) {
  return entity.hasFireProjectile() && entity.hasProjectileHit() && entity.hasProjectileOwner();
}

void FireProjectileSystem::Execute(std::span<GameEntity* const> entities) {
  using namespace DamageOverTimeExtensions;
  for (GameEntity* projectile : entities) {
    const FireProjectileComponent fire = projectile->fireProjectile();
    const std::string& owner = projectile->projectileOwner().unitUid;
    for (const auto& struck : projectile->projectileHit().hitEntities) {
      GameEntity* unit = struck.Get();
      if (unit == nullptr || !unit->isEnabled() || unit->isDestroyed()) continue;
      // One owner burns or poisons a unit once at a time.
      if (HasSource(*unit, owner)) continue;
      DamageOverTimeComponent_Data entry = MakeEntry(owner, kFire, fire.count, fire.interval, fire.damage);
      // The last argument is true only for fire lit by a projectile, the kind that comes with
      // SpreadFire; poison and fire passed on by a neighbour give false.
      entry.onComplete = std::make_shared<DamageOverTimeCallback>(*unit, kFireVfx, true);
      Add(*unit, std::move(entry));
      AddVfx(*unit, kFireVfx);
      // A unit already spreading another owner's fire keeps the neighbours it lit.
      if (!unit->hasSpreadFire()) unit->AddSpreadFire(std::to_string(projectile->creationIndex()), {});
    }
  }
}

SpreadFireSystem::SpreadFireSystem(Contexts& contexts) : burning_(contexts.game().GetGroup(GameMatcher::SpreadFire())) {
  SetIdleWhenGroupEmpty(burning_);
}

void SpreadFireSystem::Execute() {
  using namespace DamageOverTimeExtensions;
  if (burning_.count() == 0) return;
  for (GameEntity* burning : burning_.GetEntities(buffer_)) {
    if (!burning->hasSpreadFire() || !burning->hasDamageOverTime()) continue;
    const auto& own = burning->damageOverTime().effects;
    // With fires of several owners on the unit, the first in its list is the one passed on.
    const auto fire = std::find_if(own.begin(), own.end(), [](const auto& e) { return e.type == kFire; });
    if (fire == own.end()) continue;
    // The filter leaves out units that carry SpreadFire themselves, and with them the burning
    // unit, so the loop below never adds to the list that `fire` points into.
    EnemyExtensions::GetUnitsAround(*burning, false, kRange, neighbours_,
                                    [](const GameEntity& unit) { return !unit.hasSpreadFire(); });
    for (GameEntity* neighbour : neighbours_) {
      auto& burned = burning->spreadFire().burnedIds;
      const std::string uid = neighbour->hasUniqueId() ? neighbour->uniqueId().id : std::string();
      // A neighbour already on fire is skipped without being recorded, so it can still be lit once
      // that fire is out. One lit from here is recorded and not lit again by this unit.
      if (std::find(burned.begin(), burned.end(), uid) != burned.end() || HasType(*neighbour, kFire)) continue;
      // The count is what is left: a fire of 5 ticks that has done 2 passes on 3. The source stays
      // the first owner, so HasSource also stops that owner's next projectile from lighting the
      // neighbour while it burns.
      DamageOverTimeComponent_Data entry =
          MakeEntry(fire->source, fire->type, fire->count, fire->interval, fire->damage);
      entry.onComplete = std::make_shared<DamageOverTimeCallback>(*neighbour, kFireVfx, false);
      Add(*neighbour, std::move(entry));
      AddVfx(*neighbour, kFireVfx);
      burned.push_back(uid);
    }
  }
  buffer_.clear();
}
