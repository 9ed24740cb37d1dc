/*
 * Sorts script calls before they reach the subclass's CreateGoal: a sandbox run passes a null
 * entity, while a normal run must bring a game entity or is logged and dropped.
 */
#include "game/world/level/AbstractWorldGoalVSF.h"

#include "framework/script/FunctionData.h"
#include "framework/utils/Dbg.h"
#include "generated/GameEntity.h"

ScriptValue AbstractWorldGoalVSF::Execute(FunctionData* data) const {
  if (data == nullptr) {
    Dbg::LogError("No function data in world goal function execution");
    return {};
  }
  if (data->isSandbox) {
    CreateGoal(*data, nullptr);
    return {};
  }
  const ScriptValue* value = data->args.Find("entity");
  GameEntity* entity = nullptr;
  // The kind is tested before As, and the cast turns an entity of another type into null.
  if (value != nullptr && value->kind() == ScriptValue::Kind::Entity)
    entity = dynamic_cast<GameEntity*>(value->As<entities::Entity*>());
  if (entity == nullptr) {
    Dbg::LogError("No entity in world goal function execution");
    return {};
  }
  CreateGoal(*data, entity);
  return {};
}
