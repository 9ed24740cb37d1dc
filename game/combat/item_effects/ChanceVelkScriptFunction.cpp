/*
 * Draws one random number per run and evaluates `exec` only when the draw is strictly below
 * `value`, so a chance of 0 never fires.
 */
#include "game/combat/item_effects/ChanceVelkScriptFunction.h"

#include "framework/script/ScriptFields.h"
#include "platform/engine/Engine.h"

ScriptValue ChanceVelkScriptFunction::Execute(FunctionData* data) const {
  if (engine::Engine::Current().random().Value() < value.GetValue(data)) return exec.GetValue(data);
  return ScriptValue();
}

void ChanceVelkScriptFunction::DescribeFields(ScriptFields& fields) { fields.Add("value", value).Add("exec", exec); }
