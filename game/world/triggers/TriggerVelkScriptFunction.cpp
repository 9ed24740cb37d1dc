/*
 * Passes the entity made by CreateTrigger back to the script, as its base entity type.
 */
#include "game/world/triggers/TriggerVelkScriptFunction.h"

#include "generated/MetaEntity.h"

ScriptValue TriggerVelkScriptFunction::Execute(FunctionData* functionData) const {
  return ScriptValue(static_cast<entities::Entity*>(CreateTrigger(functionData)));
}
