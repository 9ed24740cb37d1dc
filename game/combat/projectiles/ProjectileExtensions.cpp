/*
 * Builds a projectile entity from its configuration record and runs the record's script functions
 * on it. The record is checked before anything is created, so a failed call leaves no entity
 * behind. The movement function runs on a half-built entity and the creation function on the
 * finished one, both with the same argument set.
 */
#include "game/combat/projectiles/ProjectileExtensions.h"

#include "core/config/ConfigManager.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/Guid.h"
#include "generated/ConfigEntity.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/combat/projectiles/projectiles.ecs.h"

namespace ProjectileExtensions {

void FillProjectileArgs(FunctionData& data, GameEntity& projectile, engine::Vec3 startPosition,
                        engine::Vec3 targetPosition, const std::string& ownerId) {
  // Held as a base Entity pointer, the form script functions read entities in.
  data.args.Set("projectile_entity", ScriptValue(static_cast<entities::Entity*>(&projectile)));
  data.args.Set("start_position", ScriptValue(startPosition));
  data.args.Set("target_position", ScriptValue(targetPosition));
  data.args.Set("owner_id", ScriptValue(ownerId));
}

GameEntity* CreateProjectile(GameContext& game, const std::string& id, engine::Vec3 startPosition,
                             engine::Vec3 targetPosition, double damage, const std::string& byUid, int chain,
                             const std::vector<std::string>* ignoreList) {
  const ConfigEntity* configEntity = ConfigManager::GetConfig(id);
  if (configEntity == nullptr) return nullptr;
  if (!configEntity->hasProjectileConfig()) {
    Dbg::LogError("Configuration record " + id + " is not a projectile; nothing is fired");
    return nullptr;
  }
  const ProjectileConfigComponent& config = configEntity->projectileConfig();
  GameEntity* projectile = game.CreateEntity();
  projectile->AddProjectile(damage, config.hitRange, config.projectileSize, config.destroyOnHit, false);
  // A lifetime of zero or less means no time limit: without the component only the distance bound
  // of the lifetime system, or a strike, ends the flight.
  if (config.lifetime > 0) projectile->AddProjectileLifetime(config.lifetime);
  FunctionData data;
  data.source = id;
  FillProjectileArgs(data, *projectile, startPosition, targetPosition, byUid);
  // Position, ids and owner are not on the entity yet, so a movement function has to take them
  // from the arguments.
  if (config.movementFunc) config.movementFunc->Execute(&data);
  projectile->AddPrefab(config.prefab);
  projectile->AddPosition(startPosition);
  projectile->AddUniqueId(NewGuid());
  projectile->AddConfigId(id);
  // A null list is stored as an empty one, so the hit code can read the list without a null check.
  projectile->AddProjectileOwner(byUid, chain, ignoreList != nullptr ? *ignoreList : std::vector<std::string>{});
  if (!config.hitVfx.empty()) projectile->AddProjectileHitVFX(config.hitVfx);
  if (config.hitOnReach) projectile->isProjectileHitOnReach(true);
  // Runs last, when the entity is complete. It shares the data object with the movement function,
  // so arguments that one changed are still changed here.
  if (config.onCreateFunc) config.onCreateFunc->Execute(&data);
  return projectile;
}

}  // namespace ProjectileExtensions
