#pragma once

#include <string>
#include <vector>

#include "game/combat/combat/OppositeTeamMatcher.h"
#include "platform/engine/Math.h"

class FunctionData;
class GameContext;
class GameEntity;

// The one way attacks, item effects, skills and power-ups make projectiles.
namespace ProjectileExtensions {

// The projectile of configuration `id` from `startPosition` aimed at
// `targetPosition`, its hits dealing `damage` as `byUid` with `chain`, never
// striking the units of `ignoreList`. The caller sets its side. Null, with
// the configuration error logged, for an id without a projectile record.
GameEntity* CreateProjectile(GameContext& game, const std::string& id, engine::Vec3 startPosition,
                             engine::Vec3 targetPosition, double damage, const std::string& byUid, int chain,
                             const std::vector<std::string>* ignoreList = nullptr);

// The arguments a projectile's creation, movement and modifier functions read.
void FillProjectileArgs(FunctionData& data, GameEntity& projectile, engine::Vec3 startPosition,
                        engine::Vec3 targetPosition, const std::string& ownerId);

}  // namespace ProjectileExtensions
