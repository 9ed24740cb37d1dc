/*
 * Builds the effect entities behind item powers and arms projectiles from them. An effect function
 * reads its script properties and returns a new effect entity holding them, which the combat
 * item-effect systems then act on. The launch functions go the other way: they find the serving
 * effect, put its values, adjusted by the hero's stats, on the projectile and clear the effect's
 * ready flag, which the recharge systems set again. The ice-blast strike function afterwards needs
 * only what the projectile carries. All state lives in entities of the shared contexts, so launch
 * must come before strike.
 */
#include "game/combat/combat_effects/CombatItemEffectScriptFunctions.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/stats/HeroStatTypes.h"
#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ScriptFields.h"
#include "framework/utils/CheckedCast.h"
#include "framework/utils/Guid.h"
#include "game/combat/combat_effects/CombatItemEffectExtensions.h"
#include "generated/EffectContext.h"
#include "generated/EffectEntity.h"
#include "generated/EffectMatcher.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/combat/combat/combat.ecs.h"
#include "generated/game/combat/combat_effects/combat_effects.ecs.h"
#include "generated/game/combat/projectiles/projectiles.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "platform/entities/Group.h"

namespace {

using CombatItemEffectExtensions::HeroStat;

// A fresh entity on every call, so running the same effect function twice gives two independent
// effects.
EffectEntity* NewEffect() { return Contexts::sharedInstance().effect().CreateEntity(); }

// The value carries the base entity pointer; readers such as ProjectileOf get the concrete type
// back with dynamic_cast.
ScriptValue Made(EffectEntity* effect) { return ScriptValue(static_cast<entities::Entity*>(effect)); }

// Gives null for null data, a missing argument or an entity that is not a GameEntity. A non-null
// result therefore also proves that data is non-null, which the strike function relies on when it
// reads "targets".
GameEntity* ProjectileOf(const FunctionData* data) {
  if (data == nullptr) return nullptr;
  entities::Entity* entity = nullptr;
  if (!data->GetArg("projectile_entity", entity)) return nullptr;
  return dynamic_cast<GameEntity*>(entity);
}

EffectEntity* Serving(const entities::Matcher& matcher, const char* power) {
  return CombatItemEffectExtensions::ServingEffect(Contexts::sharedInstance().effect().GetGroup(matcher), power);
}

}  // namespace

ScriptValue IceBlastItemEffectVSF::Execute(FunctionData* data) const {
  // The cooldown stat is applied once, when the effect is made, while the slowdown and duration
  // stats are applied at each launch. The effect starts ready with timer and cooldown equal, so
  // its first recharge takes the full wait.
  const float wait = static_cast<float>(HeroStat(HeroStatTypes::ICE_BLAST_COOLDOWN, cooldown.GetValue(data)));
  EffectEntity* effect = NewEffect();
  effect->AddIceBlastItemEffect(true, freezeSlowdown.GetValue(data), freezeDuration.GetValue(data), wait, wait);
  return Made(effect);
}

// The strings are given apart from the member names, so renaming a member does not rename its
// field.
void IceBlastItemEffectVSF::DescribeFields(ScriptFields& fields) {
  fields.Add("cooldown", cooldown).Add("freezeSlowdown", freezeSlowdown).Add("freezeDuration", freezeDuration);
}

ScriptValue OnCreateIceBlastProjectileVSF::Execute(FunctionData* data) const {
  GameEntity* projectile = ProjectileOf(data);
  if (projectile == nullptr) return ScriptValue();
  EffectEntity* effect = Serving(EffectMatcher::IceBlastItemEffect(), "ice-blast");
  // While the blast recharges the projectile gets no ice component, and the strike function then
  // leaves its targets alone.
  if (effect == nullptr || !effect->iceBlastItemEffect().blastReady) return ScriptValue();
  IceBlastItemEffectComponent& blast = effect->iceBlastItemEffect();
  projectile->AddIceBlastProjectile(
      static_cast<float>(HeroStat(HeroStatTypes::ICE_BLAST_FREEZE_SLOWDOWN, blast.baseSlowdown)),
      static_cast<float>(HeroStat(HeroStatTypes::ICE_BLAST_FREEZE_DURATION, blast.baseDuration)));
  // Written through the reference into the effect entity, so one charge arms one projectile;
  // IceBlastItemEffectSystem starts counting down from here.
  blast.blastReady = false;
  return ScriptValue();
}

ScriptValue OnHitIceBlastProjectileVSF::Execute(FunctionData* data) const {
  GameEntity* projectile = ProjectileOf(data);
  std::shared_ptr<std::vector<GameEntity*>> targets;
  if (projectile == nullptr || !data->GetArg("targets", targets) || targets == nullptr ||
      !projectile->hasIceBlastProjectile())
    return ScriptValue();
  const IceBlastProjectileComponent blast = projectile->iceBlastProjectile();
  for (GameEntity* unit : *targets) {
    if (unit == nullptr) continue;
    // The duration is set, not added: with 0.5 left, a blast of 2 gives 2, and so it does with 3
    // left. The old freeze also keeps its id, under which FreezeSystem registered the speed buff,
    // so the buff is neither lost nor doubled. A unit listed twice takes this branch the second
    // time.
    if (unit->hasFreeze())
      unit->freeze().duration = blast.duration;
    else
      unit->AddFreeze(NewGuid(), blast.duration, blast.slowdown);
  }
  return ScriptValue();
}

ScriptValue BouncingProjectileItemEffectVSF::Execute(FunctionData* data) const {
  const float wait = static_cast<float>(HeroStat(HeroStatTypes::NINJA_STAR_COOLDOWN, cooldown.GetValue(data)));
  EffectEntity* effect = NewEffect();
  effect->AddBouncingProjectileItemEffect(true, damageFallOffMul.GetValue(data), numberOfBounces.GetValue(data), wait,
                                          wait);
  return Made(effect);
}

void BouncingProjectileItemEffectVSF::DescribeFields(ScriptFields& fields) {
  fields.Add("cooldown", cooldown).Add("damageFallOffMul", damageFallOffMul).Add("numberOfBounces", numberOfBounces);
}

ScriptValue InitNinjaStarProjectileVSF::Execute(FunctionData* data) const {
  GameEntity* projectile = ProjectileOf(data);
  if (projectile == nullptr || !projectile->hasProjectile()) return ScriptValue();
  EffectEntity* effect = Serving(EffectMatcher::BouncingProjectileItemEffect(), "ninja-star");
  // Without a serving effect the projectile keeps the destroyOnHit it was made with.
  if (effect == nullptr) return ScriptValue();
  BouncingProjectileItemEffectComponent& star = effect->bouncingProjectileItemEffect();
  if (!star.ready) {
    projectile->projectile().destroyOnHit = true;
    return ScriptValue();
  }
  // The stat may be fractional, and the fraction is dropped, not rounded: 3.7 gives 3 bounces.
  const auto bounces =
      CheckedCast<int32_t>(std::trunc(HeroStat(HeroStatTypes::NINJA_STAR_BOUNCE_COUNT, star.baseNumberOfBounces)));
  const auto fallOff =
      static_cast<float>(HeroStat(HeroStatTypes::NINJA_STAR_DAMAGE_FALL_OFF, star.baseDamageFallOffMul));
  // The list of strings starts empty for each star, so no star inherits entries from an earlier
  // one.
  projectile->AddBouncingProjectile(bounces, std::vector<std::string>{}, fallOff);
  projectile->projectile().destroyOnHit = false;
  star.ready = false;
  return ScriptValue();
}

ScriptValue HealVSF::Execute(FunctionData* data) const {
  EffectEntity* effect = NewEffect();
  // The target is stored as a function, not evaluated here; HealSystem runs it at each heal, so it
  // can name different units over time. The timer starts at 0, which puts the first heal one
  // interval away.
  effect->AddHealEffect(target.GetFunction(), amount.GetValue(data), interval.GetValue(data), 0);
  return Made(effect);
}

void HealVSF::DescribeFields(ScriptFields& fields) {
  fields.Add("target", target).Add("amount", amount).Add("interval", interval);
}

ScriptValue GetHeroVSF::Execute(FunctionData*) const {
  return ScriptValue(static_cast<entities::Entity*>(Contexts::sharedInstance().game().heroEntity()));
}

ScriptValue CounterAttackEffectVSF::Execute(FunctionData* data) const {
  EffectEntity* effect = NewEffect();
  effect->AddCounterAttackEffect(damage.GetValue(data));
  return Made(effect);
}

void CounterAttackEffectVSF::DescribeFields(ScriptFields& fields) { fields.Add("damage", damage); }

ScriptValue SplashDamageVSF::Execute(FunctionData* data) const {
  EffectEntity* effect = NewEffect();
  effect->AddSplashDamageItemEffect(damage.GetValue(data), range.GetValue(data), maxTargets.GetValue(data));
  return Made(effect);
}

void SplashDamageVSF::DescribeFields(ScriptFields& fields) {
  fields.Add("damage", damage).Add("range", range).Add("maxTargets", maxTargets);
}

ScriptValue OnHitVSF::Execute(FunctionData*) const {
  const GameEntity* hero = Contexts::sharedInstance().game().heroEntity();
  // The id is copied now and is the key by which OnHitItemTriggerSystem finds the trigger from the
  // damage dealer's id. A later hero with another id does not fire it.
  const std::string owner = hero != nullptr && hero->hasUniqueId() ? hero->uniqueId().id : std::string();
  EffectEntity* effect = NewEffect();
  effect->AddOnHitItemTrigger(owner, exec.GetFunction());
  return Made(effect);
}

void OnHitVSF::DescribeFields(ScriptFields& fields) { fields.Add("exec", exec); }
