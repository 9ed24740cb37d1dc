/*
 * Gives a projectile entity the component that describes how it flies or shrinks; nothing here
 * moves it directly. Each Execute reads its arguments from the call by name and returns an empty
 * value, with nothing added, when one is missing. Otherwise it evaluates its script properties
 * against that same call and adds one component. The straight and arc functions return an empty
 * value on success too, while the orbit and shrink functions return the projectile.
 */
#include "game/combat/projectiles/ProjectileScriptFunctions.h"

#include <string>

#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ScriptFields.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/game/combat/projectiles/projectiles.ecs.h"

namespace {

// The argument is fetched as a plain entity and narrowed by dynamic_cast, so an entity of another
// type gives null, just like a missing call or argument.
GameEntity* ProjectileOf(const FunctionData* data) {
  if (data == nullptr) return nullptr;
  entities::Entity* entity = nullptr;
  if (!data->GetArg("projectile_entity", entity)) return nullptr;
  return dynamic_cast<GameEntity*>(entity);
}

// The projectile with its start and aim, or false when one is missing.
bool Aimed(const FunctionData* data, GameEntity*& projectile, engine::Vec3& start, engine::Vec3& target) {
  projectile = ProjectileOf(data);
  // Reading stops at the first missing argument, so the projectile can be set although the result
  // is false. Callers must go by the result, not by the pointer.
  return projectile != nullptr && data->GetArg("start_position", start) && data->GetArg("target_position", target);
}

}  // namespace

ScriptValue LinearMovementVSF::Execute(FunctionData* data) const {
  GameEntity* projectile = nullptr;
  engine::Vec3 start, target;
  if (!Aimed(data, projectile, start, target)) return ScriptValue();
  // Only the direction of the aim counts, not its distance: from (0, 0, 0) to (3, 4, 0) gives
  // (0.6, 0.8, 0).
  projectile->AddLinearProjectile(engine::Normalized(target - start), speed.GetValue(data));
  return ScriptValue();
}

void LinearMovementVSF::DescribeFields(ScriptFields& fields) { fields.Add("speed", speed); }

ScriptValue ArcMovementVSF::Execute(FunctionData* data) const {
  GameEntity* projectile = nullptr;
  engine::Vec3 start, target;
  if (!Aimed(data, projectile, start, target)) return ScriptValue();
  projectile->AddArcProjectile(start.xy(), target.xy(), duration.GetValue(data), 0);
  return ScriptValue();
}

void ArcMovementVSF::DescribeFields(ScriptFields& fields) { fields.Add("duration", duration); }

ScriptValue RotatingProjectileMovementVSF::Execute(FunctionData* data) const {
  GameEntity* projectile = nullptr;
  engine::Vec3 start, target;
  std::string ownerId;
  // The orbit is built from the owner, distance and speed, but the call must still carry a start
  // and an aim to get past this check.
  if (!Aimed(data, projectile, start, target) || !data->GetArg("owner_id", ownerId)) return ScriptValue();
  GameEntity* owner = ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().game(), ownerId);
  if (owner == nullptr) return ScriptValue();
  projectile->AddRotatingProjectile(entities::EntityHandle<GameEntity>(owner), owner->creationIndex(), engine::Vec3{},
                                    distance.GetValue(data), 0, speed.GetValue(data), -1);
  return ScriptValue(static_cast<entities::Entity*>(projectile));
}

void RotatingProjectileMovementVSF::DescribeFields(ScriptFields& fields) {
  fields.Add("distance", distance).Add("speed", speed);
}

ScriptValue InitScaleDownProjectileVSF::Execute(FunctionData* data) const {
  GameEntity* projectile = ProjectileOf(data);
  // The shrink starts from the projectile component's size and area range, so that component must
  // be on the entity before this runs.
  if (projectile == nullptr || !projectile->hasProjectile()) return ScriptValue();
  const ProjectileComponent& p = projectile->projectile();
  projectile->AddScaleDownProjectile(duration.GetValue(data), 0, p.projectileSize, p.areaRange);
  return ScriptValue(static_cast<entities::Entity*>(projectile));
}

void InitScaleDownProjectileVSF::DescribeFields(ScriptFields& fields) { fields.Add("duration", duration); }
