/*
 * Adds points to a task set when the call may grant, and records them in the call's return data
 * either way, so a caller can read the reward without it being paid.
 */
#include "game/tasks/tasks/AddTaskSetPointVelkScriptFunction.h"

#include "core/rewards/RewardHelper.h"
#include "core/rewards/RewardScriptFunctions.h"
#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ScriptFields.h"
#include "game/tasks/tasks/TaskSetExtensions.h"
#include "generated/MetaContext.h"

ScriptValue AddTaskSetPointVelkScriptFunction::Execute(FunctionData* data) const {
  const std::string setId = id.GetValue(data);
  const int32_t points = amount.GetValue(data);
  if (RewardScripts::Grants(data)) TaskSetExtensions::AddTaskSetPoint(Contexts::sharedInstance().meta(), setId, points);
  // Adds rather than sets: two runs of 5 points for one set record 10.
  if (data != nullptr) data->GetReturnData<OrderedMap<std::string, double>>(RewardKeys::kTaskSetPoint)[setId] += points;
  return RewardScripts::Pair(setId, points);
}

void AddTaskSetPointVelkScriptFunction::DescribeFields(ScriptFields& fields) {
  fields.Add("id", id).Add("amount", amount);
}
