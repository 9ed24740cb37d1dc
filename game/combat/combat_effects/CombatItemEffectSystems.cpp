/*
 * Runs item powers during a fight. Splash, on-hit and counter-attack start from units that gained
 * a Damaged component and look up the dealer by the id stored there; splash and on-hit accept only
 * chain 0, which keeps splash from feeding itself. The two recharge systems count down and set the
 * ready flags that the projectile script functions clear. Freeze and heal advance their own timers
 * and change unit stats, health and visual effects. The loops walk buffers filled from groups or
 * lookups, so entities can change while a pass is under way.
 */
#include "game/combat/combat_effects/CombatItemEffectSystems.h"

#include <algorithm>
#include <memory>

#include "core/stats/HeroStatTypes.h"
#include "core/stats/UnitStatExtensions.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/utils/CompositeFormat.h"
#include "game/combat/combat/DamageSystem.h"
#include "game/combat/combat/UnitsAround.h"
#include "game/combat/combat_effects/CombatItemEffectExtensions.h"
#include "game/combat/projectiles/ProjectileExtensions.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/EffectContext.h"
#include "generated/EffectEntity.h"
#include "generated/EffectMatcher.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/stats/stats.ecs.h"
#include "generated/game/combat/combat/combat.ecs.h"
#include "generated/game/combat/combat_effects/combat_effects.ecs.h"
#include "generated/game/combat/enemies/enemies.ecs.h"
#include "generated/game/combat/item_effects/item_effects.ecs.h"
#include "generated/game/combat/projectiles/projectiles.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/entities/Collector.h"
#include "platform/entities/Group.h"

namespace {

using CombatItemEffectExtensions::PositionOf;

float Delta() { return engine::GetTime().deltaTime; }

// A unit without an id gives an empty string, so the component is never read where it is absent.
std::string EffectUid(const GameEntity& unit) { return unit.hasUniqueId() ? unit.uniqueId().id : std::string(); }

}  // namespace

// Deactivated effects are kept out of the group, so they add no damage and do not set the range or
// the maximum. The collector gathers damaged units between passes, and the system idles while it
// is empty.
SplashDamageItemEffectSystem::SplashDamageItemEffectSystem(Contexts& contexts)
    : game_(contexts.game()),
      effects_(contexts.effect().GetGroup(
          EffectMatcher::AllOf(EffectMatcher::SplashDamageItemEffect()).NoneOf(EffectMatcher::EffectDeactivated()))),
      damaged_(contexts.game().CreateCollector(GameMatcher::Damaged())) {
  SetIdleWhenEmpty(damaged_.get());
}

SplashDamageItemEffectSystem::~SplashDamageItemEffectSystem() = default;

void SplashDamageItemEffectSystem::Execute() {
  if (damaged_->count() == 0) return;
  // The collected units are taken over and the collector emptied before the checks below. Damage
  // that arrives while there is no ranged hero or no splash effect is thus dropped, not splashed
  // in a later pass.
  collected_.clear();
  for (GameEntity* unit : damaged_->GetCollectedEntities<GameEntity>()) collected_.push_back(unit);
  damaged_->ClearCollectedEntities();
  GameEntity* hero = game_.heroEntity();
  // The splash projectiles are of the hero's own kind, so a hero without a ranged attack has
  // nothing to send.
  if (hero == nullptr || !hero->hasRangedAttacker()) return;
  effects_.GetEntities(effectBuffer_);
  if (effectBuffer_.empty()) return;
  double damage = 0;
  float range = 0;
  int32_t maxTargets = 0;
  // Only the damage adds up; range and maximum are those of the last effect in the buffer. Effects
  // of 10 damage, range 3, maximum 2 and then 5 damage, range 4, maximum 1 give 15 damage, range
  // 4, maximum 1.
  for (EffectEntity* effect : effectBuffer_) {
    const SplashDamageItemEffectComponent& splash = effect->splashDamageItemEffect();
    damage += splash.damage;
    range = splash.range;
    maxTargets = splash.maxTargets;
  }
  const std::string heroUid = EffectUid(*hero);
  const std::string projectileId = hero->rangedAttacker().projectileId;
  for (GameEntity* damaged : collected_) {
    // A unit may have been disabled or have lost the component since it was collected, so both are
    // tested before the component is read.
    if (!damaged->isEnabled() || !damaged->hasDamaged() || damaged->damaged().chain != 0) continue;
    if (ContextsExtensions::GetEntityWithUniqueId(game_, damaged->damaged().byUid) != hero) continue;
    EnemyExtensions::GetUnitsAround(*damaged, false, range, around_,
                                    [&](const GameEntity& unit) { return &unit != damaged && unit.isEnemy(); });
    // With a maximum of 2 and units A, A, B, C around, A is taken, its repeat skipped, B taken,
    // and the loop stops before C. A maximum of 0 still gives one target.
    targets_.clear();
    for (GameEntity* unit : around_) {
      // The first is always taken, whatever the maximum.
      if (!targets_.empty() && static_cast<int32_t>(targets_.size()) >= maxTargets) break;
      // A view with several colliders must not draw two splashes.
      if (std::find(targets_.begin(), targets_.end(), unit) == targets_.end()) targets_.push_back(unit);
    }
    // The projectile starts at the struck unit's own position, so that unit is named in the ignore
    // list.
    const std::vector<std::string> ignore{EffectUid(*damaged)};
    const engine::Vec3 from = PositionOf(*damaged);
    for (GameEntity* target : targets_) {
      GameEntity* projectile = ProjectileExtensions::CreateProjectile(game_, projectileId, from, PositionOf(*target),
                                                                      damage, heroUid, 1, &ignore);
      // Gives up the remaining targets of this damaged unit only; the outer loop goes on to the
      // next one.
      if (projectile == nullptr) break;
      if (hero->isAlly()) projectile->isAllyProjectile(true);
      if (hero->isEnemy()) projectile->isEnemyProjectile(true);
    }
  }
  effectBuffer_.clear();
}

// Stops the collector from gathering further damaged units once the system is done.
void SplashDamageItemEffectSystem::TearDown() { damaged_->Deactivate(); }

OnHitItemTriggerSystem::OnHitItemTriggerSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(GameMatcher::Damaged())),
      game_(contexts.game()),
      effect_(contexts.effect()) {}

// The component can be gone between collection and this pass, and Execute reads it without testing
// again.
bool OnHitItemTriggerSystem::Filter(GameEntity& entity) { return entity.hasDamaged(); }

void OnHitItemTriggerSystem::Execute(std::span<GameEntity* const> entities) {
  for (GameEntity* target : entities) {
    const DamagedComponent damaged = target->damaged();
    if (damaged.chain != 0) continue;
    // The triggers are copied out before any runs, because a function may create or remove
    // triggers and so change the looked-up set. The key is the dealer's id, matched against the
    // owner that OnHitVSF stored.
    buffer_.clear();
    for (EffectEntity* trigger : ContextsExtensions::GetEntitiesWithOnHitItemTrigger(effect_, damaged.byUid))
      buffer_.push_back(trigger);
    if (buffer_.empty()) continue;
    GameEntity* dealer = ContextsExtensions::GetEntityWithUniqueId(game_, damaged.byUid);
    if (dealer == nullptr) continue;
    for (EffectEntity* trigger : buffer_) {
      const auto func = trigger->onHitItemTrigger().func;
      if (!func) continue;
      // Built anew for each trigger, so what one function does to its arguments does not reach the
      // next. "source" is the trigger's own id, while "entity" is the unit that dealt the damage
      // and "target" the one that took it.
      FunctionData data;
      data.source = "on_hit";
      data.args.Set("source", ScriptValue(trigger->hasUniqueId() ? trigger->uniqueId().id : std::string()));
      data.args.Set("entity", ScriptValue(static_cast<entities::Entity*>(dealer)));
      data.args.Set("target", ScriptValue(static_cast<entities::Entity*>(target)));
      func->Execute(&data);
    }
  }
  buffer_.clear();
}

IceBlastItemEffectSystem::IceBlastItemEffectSystem(Contexts& contexts)
    : effects_(contexts.effect().GetGroup(EffectMatcher::IceBlastItemEffect())) {
  SetIdleWhenGroupEmpty(effects_);
}

void IceBlastItemEffectSystem::Execute() {
  for (EffectEntity* effect : effects_.GetEntities(buffer_)) {
    IceBlastItemEffectComponent& blast = effect->iceBlastItemEffect();
    // The timer moves only while the blast is spent. With a cooldown of 2 and frames of 0.5, the
    // fourth pass brings it to 0, refills it to 2 and sets the flag, so the next shot finds a full
    // timer. Any overshoot below 0 is discarded.
    if (blast.blastReady) continue;
    blast.timer -= Delta();
    if (blast.timer > 0) continue;
    blast.timer = blast.cooldown;
    blast.blastReady = true;
  }
  buffer_.clear();
}

BouncingProjectileItemEffectSystem::BouncingProjectileItemEffectSystem(Contexts& contexts)
    : effects_(contexts.effect().GetGroup(EffectMatcher::BouncingProjectileItemEffect())) {
  SetIdleWhenGroupEmpty(effects_);
}

void BouncingProjectileItemEffectSystem::Execute() {
  for (EffectEntity* effect : effects_.GetEntities(buffer_)) {
    BouncingProjectileItemEffectComponent& star = effect->bouncingProjectileItemEffect();
    // Counts like the ice blast, for the flag that InitNinjaStarProjectileVSF clears. A cooldown
    // of 0 makes the star ready again at the next pass.
    if (star.ready) continue;
    star.timer -= Delta();
    if (star.timer > 0) continue;
    star.timer = star.cooldown;
    star.ready = true;
  }
  buffer_.clear();
}

FreezeSystem::FreezeSystem(Contexts& contexts, VFXService* vfx)
    : frozen_(contexts.game().GetGroup(GameMatcher::Freeze())), vfx_(vfx) {
  SetIdleWhenGroupEmpty(frozen_);
}

void FreezeSystem::Execute() {
  // The buffer is needed because RemoveFreeze takes units out of the group during the loop.
  for (GameEntity* unit : frozen_.GetEntities(buffer_)) {
    FreezeComponent& freeze = unit->freeze();
    // Time is taken off before the buff is considered, so a freeze no longer than one frame ends
    // without ever slowing the unit.
    freeze.duration -= Delta();
    // Copied because RemoveFreeze below ends the component that the reference points into, and the
    // id is still needed to find the buff.
    const std::string source = freeze.uniqueId;
    if (freeze.duration <= 0) {
      unit->RemoveFreeze();
      // Buff and visual effect come and go as a pair: a unit that never got the buff has no effect
      // to remove.
      if (unit->hasUnitStats() && UnitStatExtensions::HasBuff(unit->unitStats(), source)) {
        UnitStatExtensions::RemoveBuff(unit->unitStats(), source);
        CombatItemEffectExtensions::RemoveVfx(vfx_, *unit, kSlowVfx);
      }
    } else if (unit->hasUnitStats() && !UnitStatExtensions::HasBuff(unit->unitStats(), source)) {
      // Reached in the first pass of a freeze; the HasBuff test then keeps later frames from
      // stacking it. A freeze renewed by another blast keeps its id, so it counts as the same
      // buff.
      UnitStatExtensions::AddBuff(unit->unitStats(), HeroStatTypes::SPEED,
                                  UnitStatData_Buff{StatModifierType::MUL, "", freeze.slowdown}, source);
      CombatItemEffectExtensions::AddVfx(vfx_, *unit, kSlowVfx);
    }
  }
  buffer_.clear();
}

HealSystem::HealSystem(Contexts& contexts, VFXService* vfx)
    : effects_(contexts.effect().GetGroup(EffectMatcher::HealEffect())), vfx_(vfx) {
  SetIdleWhenGroupEmpty(effects_);
}

std::string HealSystem::HealText(double amount) { return "+" + CompositeFormat::FormatDouble(amount, ""); }

void HealSystem::Add(GameEntity* unit, double amount) {
  // The dead stay dead; the unhurt need nothing.
  if (unit == nullptr || !unit->isEnabled() || !unit->hasHealth() || unit->isDied()) return;
  // Health is compared as it stands before this frame's heals, since those are applied only after
  // all effects have been gathered.
  if (unit->health().current >= unit->health().max) return;
  // One entry per unit: heals of 5 and 10 on a unit at 90 of 100 become a single 15, which is
  // capped at 100 and shown as one number.
  const auto found =
      std::find_if(heals_.begin(), heals_.end(), [unit](const auto& heal) { return heal.first == unit; });
  if (found != heals_.end())
    found->second += amount;
  else
    heals_.emplace_back(unit, amount);
}

void HealSystem::Execute() {
  heals_.clear();
  for (EffectEntity* effect : effects_.GetEntities(buffer_)) {
    HealEffectComponent& heal = effect->healEffect();
    heal.timer += Delta();
    if (heal.timer < heal.interval) continue;
    // Reset to 0 without carrying the excess: with an interval of 1 and frames of 0.4, the heal
    // comes at 1.2 and the next count starts from 0. An effect without a target function also
    // waits another whole interval.
    heal.timer = 0;
    if (!heal.target) continue;
    FunctionData data;
    data.source = "heal";
    const ScriptValue result = heal.target->Execute(&data);
    const double amount = heal.amount;
    // The target function may give one entity, a list of game entities or a list of script values.
    // Other kinds heal nobody, and an entity that is not a GameEntity becomes null, which Add
    // drops.
    switch (result.kind()) {
      case ScriptValue::Kind::Entity: Add(dynamic_cast<GameEntity*>(result.As<entities::Entity*>()), amount); break;
      case ScriptValue::Kind::List:
        if (const auto units = result.As<std::shared_ptr<std::vector<GameEntity*>>>())
          for (GameEntity* unit : *units) Add(unit, amount);
        else if (const auto values = result.As<std::shared_ptr<ScriptList>>())
          for (const ScriptValue& value : *values)
            if (value.kind() == ScriptValue::Kind::Entity)
              Add(dynamic_cast<GameEntity*>(value.As<entities::Entity*>()), amount);
        break;
      default: break;
    }
  }
  buffer_.clear();
  for (const auto& [unit, amount] : heals_) {
    // Tested again, because a target function that ran after this unit was gathered may have taken
    // its health away.
    if (!unit->hasHealth()) continue;
    const HealthComponent health = unit->health();
    unit->ReplaceHealth(std::min(health.current + amount, health.max), health.max);
    // The number shows the whole amount even when the cap cuts it: 20 on a unit at 95 of 100
    // leaves 100 and still reads as 20.
    DamageSystem::ShowText(PositionOf(*unit), HealText(amount), engine::Color{0, 255, 0, 255});
    CombatItemEffectExtensions::AddVfx(vfx_, *unit, kHealingVfx);
  }
  heals_.clear();
}

CounterAttackEffectSystem::CounterAttackEffectSystem(Contexts& contexts, VFXService* vfx)
    : ReactiveSystem(contexts.game().CreateCollector(GameMatcher::Damaged())),
      game_(contexts.game()),
      effects_(contexts.effect().GetGroup(EffectMatcher::CounterAttackEffect())),
      vfx_(vfx) {}

// Only damage to the hero counts; Execute relies on this test when it reads the hero's Damaged
// component.
bool CounterAttackEffectSystem::Filter(GameEntity& entity) { return entity.hasDamaged() && entity.hasHero(); }

void CounterAttackEffectSystem::Execute(std::span<GameEntity* const> entities) {
  // Effects are not summed as they are for splash: counter attacks of 5 and 8 give the attacker
  // two separate hits.
  for (EffectEntity* effect : effects_.GetEntities(buffer_)) {
    const double damage = effect->counterAttackEffect().dmg;
    for (GameEntity* hero : entities) {
      GameEntity* attacker = ContextsExtensions::GetEntityWithUniqueId(game_, hero->damaged().byUid);
      // The attacker may no longer exist, or the id may belong to no unit; ranged attackers take
      // nothing back.
      if (attacker == nullptr || !attacker->isMeleeAttacker()) continue;
      // No health changes here: the damage is left in a Hit entity, which refers to the attacker
      // by handle.
      game_.CreateEntity()->AddHit(kCounterAttack, entities::EntityHandle<GameEntity>(attacker), damage, 0);
      CombatItemEffectExtensions::AddVfx(vfx_, *hero, kDamageReturnVfx);
    }
  }
  buffer_.clear();
}
