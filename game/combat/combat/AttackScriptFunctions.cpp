/*
 * Script functions that mark the call's unit with an attack kind by setting a flag or a component
 * on it. They do not attack themselves; AttackSystems.cpp reacts to these marks once the unit is
 * also flagged as attacked. A call without a usable unit changes nothing and still returns an
 * empty value.
 */
#include "game/combat/combat/AttackScriptFunctions.h"

#include "framework/script/FunctionData.h"
#include "framework/script/ScriptFields.h"
#include "generated/GameEntity.h"
#include "generated/game/combat/combat/combat.ecs.h"

namespace {

GameEntity* UnitOf(const FunctionData* data) {
  if (data == nullptr) return nullptr;
  entities::Entity* entity = nullptr;
  data->GetArg("entity", entity);
  // The cast also gives null for a null entity or one that is not a GameEntity, so callers need
  // just one check.
  return dynamic_cast<GameEntity*>(entity);
}

}  // namespace

ScriptValue MeleeAttackerVSF::Execute(FunctionData* data) const {
  if (GameEntity* unit = UnitOf(data)) unit->isMeleeAttacker(true);
  return ScriptValue();
}

void MeleeAttackerVSF::DescribeFields(ScriptFields&) {}

ScriptValue RangedAttackerVSF::Execute(FunctionData* data) const {
  GameEntity* unit = UnitOf(data);
  if (unit == nullptr) return ScriptValue();
  const std::string id = projectileId.GetValue(data);
  // Running the function again on the same unit overwrites the earlier projectile.
  if (unit->hasRangedAttacker())
    unit->ReplaceRangedAttacker(id);
  else
    unit->AddRangedAttacker(id);
  return ScriptValue();
}

void RangedAttackerVSF::DescribeFields(ScriptFields& fields) { fields.Add("projectileId", projectileId); }

ScriptValue MultipleRangedAttackerVSF::Execute(FunctionData* data) const {
  GameEntity* unit = UnitOf(data);
  if (unit == nullptr) return ScriptValue();
  const std::string id = projectileId.GetValue(data);
  const int32_t n = count.GetValue(data);
  if (unit->hasMultipleRangedAttacker())
    unit->ReplaceMultipleRangedAttacker(id, n);
  else
    unit->AddMultipleRangedAttacker(id, n);
  return ScriptValue();
}

void MultipleRangedAttackerVSF::DescribeFields(ScriptFields& fields) {
  fields.Add("projectileId", projectileId).Add("count", count);
}
