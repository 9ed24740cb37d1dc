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
