/*
 * Fills the feature with the projectile systems in a fixed order, all built on the same contexts
 * and handed over to the feature, which owns them from then on.
 */
#include "game/combat/projectiles/ProjectileSystems.h"

#include <memory>

#include "ecs/Contexts.h"
#include "game/combat/combat_effects/DamageOverTimeSystems.h"
#include "game/combat/projectiles/ProjectileHitSystems.h"
#include "game/combat/projectiles/ProjectileMovementSystems.h"

ProjectileSystems::ProjectileSystems(Contexts& contexts) {
  Add(std::make_unique<LinearProjectileMovementSystem>(contexts));
  Add(std::make_unique<ArcProjectileMovementSystem>(contexts));
  Add(std::make_unique<GravityDropProjectileMovementSystem>(contexts));
  Add(std::make_unique<RotatingProjectileMovementSystem>(contexts));
  // Has to stay behind the four movement systems, or hits would be tested against the positions of
  // the frame before.
  Add(std::make_unique<ProjectileHitSystem>(contexts));
  Add(std::make_unique<ProjectileHitOnReachSystem>(contexts));
  Add(std::make_unique<MissedProjectileSystem>(contexts));
  Add(std::make_unique<ProjectileLifetimeSystem>(contexts));
  Add(std::make_unique<ScaleDownProjectileSystem>(contexts));
  Add(std::make_unique<FireProjectileSystem>(contexts));
  Add(std::make_unique<BouncingProjectileSystem>(contexts));
}
