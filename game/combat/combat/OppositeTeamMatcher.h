#pragma once

#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "platform/entities/Matcher.h"

// The combat addition to GameMatcher (generated classes are not extended):
// the matcher of the units a unit or projectile fights.
namespace GameMatcherCombat {

// Ally for a unit or projectile of the hostile side that is not also of the
// player's; Enemy for everything else.
inline const entities::Matcher& GetOppositeTeamMatcher(const GameEntity& entity) {
  const bool hostile = entity.isEnemyProjectile() || entity.isEnemy();
  const bool friendly = entity.isAllyProjectile() || entity.isAlly();
  return hostile && !friendly ? GameMatcher::Ally() : GameMatcher::Enemy();
}

}  // namespace GameMatcherCombat

// The two rules of sides; `asking` is the unit or projectile that asks. A
// unit of neither side is on no one's.
namespace ProjectileExtensions {

inline bool IsOppositeTeam(const GameEntity& asking, const GameEntity& other) {
  return ((asking.isAllyProjectile() || asking.isAlly()) && other.isEnemy()) ||
         ((asking.isEnemyProjectile() || asking.isEnemy()) && other.isAlly());
}

inline bool IsSameTeam(const GameEntity& asking, const GameEntity& other) {
  return ((asking.isAllyProjectile() || asking.isAlly()) && other.isAlly()) ||
         ((asking.isEnemyProjectile() || asking.isEnemy()) && other.isEnemy());
}

}  // namespace ProjectileExtensions
