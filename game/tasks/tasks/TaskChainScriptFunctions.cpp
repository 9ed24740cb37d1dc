/*
 * Computes numbers that grow with progress for task scripts: two functions scale a base by the
 * chain step, taken from the "chain_index" argument, and one scales it by player level. The chain
 * functions also write their result to the call's return data, where
 * TaskExtensions::FillDescription looks up placeholders.
 */
#include "game/tasks/tasks/TaskChainScriptFunctions.h"

#include <algorithm>
#include <cmath>

#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ScriptFields.h"
#include "game/tasks/tasks/TaskSetExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/tasks/tasks/tasks.ecs.h"

namespace {

// The chain step the call is evaluated for; none outside a chain.
std::optional<int32_t> ChainIndex(const FunctionData* data) {
  int32_t index = 0;
  if (data == nullptr || !data->GetArg("chain_index", index)) return std::nullopt;
  return index;
}

// What is stored under "baseValue" is the scaled value, so {baseValue} in a description shows the
// current step's number, not the configured base.
ScriptValue Report(FunctionData* data, double value) {
  if (data != nullptr) data->returnData.Set("baseValue", ScriptValue(value));
  return value;
}

}  // namespace

ScriptValue TaskChainAddVSF::Execute(FunctionData* data) const {
  double value = baseValue.GetValue(data);
  // Base 10 with increase 5 gives 10 at step 0 and 20 at step 2.
  if (const auto index = ChainIndex(data)) value += increase.GetValue(data) * *index;
  return Report(data, value);
}

void TaskChainAddVSF::DescribeFields(ScriptFields& fields) {
  fields.Add("baseValue", baseValue).Add("increase", increase);
}

ScriptValue TaskChainMulVSF::Execute(FunctionData* data) const {
  double value = baseValue.GetValue(data);
  // Base 10 with increase 2 gives 10 at step 0 and 80 at step 3.
  if (const auto index = ChainIndex(data)) value *= std::pow(increase.GetValue(data), *index);
  return Report(data, value);
}

void TaskChainMulVSF::DescribeFields(ScriptFields& fields) {
  fields.Add("baseValue", baseValue).Add("increase", increase);
}

ScriptValue GetTaskChestAmountVelkScriptFunction::Execute(FunctionData* data) const {
  const double base = baseValue.GetValue(data);
  const ConfigEntity* config = data != nullptr ? TaskSetExtensions::GetTaskSetConfig(data->source) : nullptr;
  const MetaContext& meta = Contexts::sharedInstance().meta();
  const int32_t level = meta.hasPlayerLevel() ? meta.playerLevel().currentLevel : 0;
  // Without a set config nothing is subtracted, so the full player level counts.
  const int32_t unlockLevel = config != nullptr ? config->tasksConfig().unlockLevel : 0;
  // Level 7 with unlock level 4 pays the base three times; at or below the unlock level it is paid
  // once.
  return base * std::max(level - unlockLevel, 1);
}

void GetTaskChestAmountVelkScriptFunction::DescribeFields(ScriptFields& fields) { fields.Add("baseValue", baseValue); }
