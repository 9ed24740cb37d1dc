/*
 * Runs three hero power-ups whose settings and timers sit in components read through the game
 * context. The speed system reacts to its component coming and going and keeps one buff in step
 * with it; the bomb and shield systems count time in their own component on every Execute. The
 * three do not depend on each other, share only the hero and do nothing while there is none.
 */
#include "game/combat/power_ups/CombatPowerUpSystems.h"

#include "core/stats/HeroStatTypes.h"
#include "core/stats/UnitStatExtensions.h"
#include "ecs/Contexts.h"
#include "game/combat/projectiles/ProjectileExtensions.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/stats/stats.ecs.h"
#include "generated/game/combat/combat/combat.ecs.h"
#include "generated/game/combat/power_ups/power_ups.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/entities/Collector.h"

SpeedCombatPowerUpSystem::SpeedCombatPowerUpSystem(Contexts& contexts)
    : ReactiveSystem(
          contexts.game().CreateCollector(GameMatcher::SpeedCombatPowerUp(), entities::GroupEvent::AddedOrRemoved)),
      game_(contexts.game()) {}

// Takes every collected entity, since after a removal it no longer carries the component; Execute
// looks at the context instead.
bool SpeedCombatPowerUpSystem::Filter(GameEntity&) { return true; }

void SpeedCombatPowerUpSystem::Execute(std::span<GameEntity* const>) {
  GameEntity* hero = game_.heroEntity();
  if (hero == nullptr || !hero->hasUnitStats()) return;
  // The source name identifies this buff among the others, so a repeated event neither adds it
  // twice nor removes a buff from elsewhere.
  const bool buffed = UnitStatExtensions::HasBuff(hero->unitStats(), kSource);
  if (game_.hasSpeedCombatPowerUp() && !buffed) {
    // The value passes through float, so the buff holds single precision: 1.1 becomes about
    // 1.10000002.
    const UnitStatData_Buff buff{StatModifierType::MUL, "",
                                 static_cast<double>(static_cast<float>(game_.speedCombatPowerUp().value))};
    UnitStatExtensions::AddBuff(hero->unitStats(), HeroStatTypes::SPEED, buff, kSource);
    hero->ReplaceUnitStats(hero->unitStats().dict);
  } else if (!game_.hasSpeedCombatPowerUp() && buffed) {
    UnitStatExtensions::RemoveBuff(hero->unitStats(), kSource);
    hero->ReplaceUnitStats(hero->unitStats().dict);
  }
}

BombCombatPowerUpSystem::BombCombatPowerUpSystem(Contexts& contexts) : game_(contexts.game()) {
  SetIdleWhenGroupEmpty(contexts.game().GetGroup(GameMatcher::BombCombatPowerUp()));
}

void BombCombatPowerUpSystem::Execute() {
  if (!game_.hasBombCombatPowerUp()) return;
  GameEntity* hero = game_.heroEntity();
  if (hero == nullptr || hero->isDied()) return;
  BombCombatPowerUpComponent& bomb = game_.bombCombatPowerUp();
  bomb.timer += engine::GetTime().deltaTime;
  // The timer keeps growing without a target: with a cooldown of 5 and the first target at 8
  // seconds, the bomb flies at once.
  if (bomb.timer < bomb.cooldown || !hero->hasTarget()) return;
  GameEntity* target = hero->target().entity.Get();
  // A stale target leaves before the reset below, so the bomb stays ready and is not wasted.
  if (target == nullptr || target->creationIndex() != hero->target().creationIndex) return;
  bomb.timer = 0;
  // A final DAMAGE of 40 with damageMul 1.5 gives 60; a hero without stats throws a bomb that
  // deals 0.
  const double damage =
      hero->hasUnitStats()
          ? UnitStatExtensions::GetStatFinalValue(hero->unitStats(), HeroStatTypes::DAMAGE) * bomb.damageMul
          : 0;
  const engine::Vec3 from = hero->hasPosition() ? hero->position().value : engine::Vec3{};
  // A target without a position makes the bomb end where it starts.
  const engine::Vec3 to = target->hasPosition() ? target->position().value : from;
  GameEntity* projectile =
      ProjectileExtensions::CreateProjectile(game_, "dv_projectile_powerup_bomb", from, to, damage,
                                             hero->hasUniqueId() ? hero->uniqueId().id : std::string(), 0);
  if (projectile != nullptr) projectile->isAllyProjectile(true);
}

ShieldCombatPowerUpSystem::ShieldCombatPowerUpSystem(Contexts& contexts) : game_(contexts.game()) {
  SetIdleWhenGroupEmpty(contexts.game().GetGroup(GameMatcher::ShieldCombatPowerUp()));
}

void ShieldCombatPowerUpSystem::Execute() {
  if (!game_.hasShieldCombatPowerUp()) return;
  GameEntity* hero = game_.heroEntity();
  if (hero == nullptr || hero->hasShield()) return;
  ShieldCombatPowerUpComponent& shield = game_.shieldCombatPowerUp();
  shield.timer += engine::GetTime().deltaTime;
  if (shield.timer < shield.cooldown) return;
  // Time beyond the cooldown is dropped, not carried over: 10.02 of 10 restarts at 0. The timer
  // then rests at 0 while the shield holds, so a full cooldown follows its loss.
  shield.timer = 0;
  hero->AddShield(1);
}
