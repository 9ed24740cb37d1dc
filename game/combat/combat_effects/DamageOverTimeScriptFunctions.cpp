/*
 * Two script functions that start damage over time. One puts a poison entry on the call's target
 * at once, together with a callback and a visual effect; the other only stores its numbers on a
 * projectile, for FireProjectileSystem to read after a hit. Both return a default ScriptValue
 * whether or not they did anything.
 */
#include "game/combat/combat_effects/DamageOverTimeScriptFunctions.h"

#include <memory>
#include <string>
#include <utility>

#include "framework/script/FunctionData.h"
#include "framework/script/ScriptFields.h"
#include "game/combat/combat_effects/DamageOverTimeExtensions.h"
#include "generated/GameEntity.h"
#include "generated/game/combat/projectiles/projectiles.ecs.h"

namespace {

// An argument that holds some other kind of entity fails the cast and comes back as nullptr, just
// like a missing one, so callers need one check.
GameEntity* EntityArg(const FunctionData& data, const char* key) {
  entities::Entity* entity = nullptr;
  if (!data.GetArg(key, entity)) return nullptr;
  return dynamic_cast<GameEntity*>(entity);
}

}  // namespace

ScriptValue PoisonVSF::Execute(FunctionData* data) const {
  using namespace DamageOverTimeExtensions;
  if (data == nullptr) return ScriptValue();
  GameEntity* target = EntityArg(*data, "target");
  std::string source;
  if (target == nullptr || !target->isEnabled() || !data->GetArg("source", source)) return ScriptValue();
  // Tested before the properties are evaluated and the callback is made, so a refused poison costs
  // neither.
  if (HasSource(*target, source)) return ScriptValue();
  DamageOverTimeComponent_Data entry =
      MakeEntry(source, kPoison, count.GetValue(data), interval.GetValue(data), damage.GetValue(data));
  entry.onComplete = std::make_shared<DamageOverTimeCallback>(*target, kPoisonVfx, false);
  Add(*target, std::move(entry));
  AddVfx(*target, kPoisonVfx);
  return ScriptValue();
}

void PoisonVSF::DescribeFields(ScriptFields& fields) {
  fields.Add("count", count).Add("interval", interval).Add("damage", damage);
}

ScriptValue FireProjectileVSF::Execute(FunctionData* data) const {
  if (data == nullptr) return ScriptValue();
  GameEntity* projectile = EntityArg(*data, "projectile_entity");
  if (projectile == nullptr) return ScriptValue();
  // The component takes damage first and count last, the reverse of MakeEntry.
  projectile->ReplaceFireProjectile(damage.GetValue(data), interval.GetValue(data), count.GetValue(data));
  return ScriptValue();
}

void FireProjectileVSF::DescribeFields(ScriptFields& fields) {
  fields.Add("damage", damage).Add("interval", interval).Add("count", count);
}
