/*
 * Puts the goal components described by the world's scripts on a goal entity. A sandbox run adds
 * none, and the timed goal still reports its limit there.
 */
#include "game/world/level/WorldGoalScriptFunctions.h"

#include "framework/script/FunctionData.h"
#include "framework/script/ScriptFields.h"
#include "generated/GameEntity.h"
#include "generated/game/world/level/level.ecs.h"

void CollectMaterialWorldGoalVSF::CreateGoal(FunctionData& data, GameEntity* entity) const {
  if (data.isSandbox || entity == nullptr) return;
  entity->AddCollectMaterialWorldGoal(materialIds, materialAmount.GetValue(&data));
}

void CollectMaterialWorldGoalVSF::DescribeFields(ScriptFields& fields) {
  fields.Add("materialIds", materialIds).Add("materialAmount", materialAmount);
}

void TimedWorldGoalVSF::CreateGoal(FunctionData& data, GameEntity* entity) const {
  // Evaluated before the sandbox test, because the return data needs the limit even when no entity
  // is given.
  const float limit = duration.GetValue(&data);
  if (!data.isSandbox && entity != nullptr) entity->AddTimedWorldGoal(0, limit, false);
  data.returnData.Set(kTimeLimit, limit);
}

void TimedWorldGoalVSF::DescribeFields(ScriptFields& fields) { fields.Add("duration", duration); }
