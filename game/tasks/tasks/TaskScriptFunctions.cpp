/*
 * Runs the task functions of the configuration scripts. TaskVSF::Execute does the shared work: it
 * evaluates the goal, reports it, and outside a sandbox creates the quest entity with its counter.
 * AddKind then marks the entity with the component or flag of its kind, mostly a plain flag,
 * sometimes a component holding a text or a time.
 */
#include "game/tasks/tasks/TaskScriptFunctions.h"

#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ScriptFields.h"
#include "game/shop/shop/ShopExtensions.h"
#include "generated/QuestContext.h"
#include "generated/QuestEntity.h"
#include "generated/game/tasks/tasks/tasks.ecs.h"

ScriptValue TaskVSF::Execute(FunctionData* data) const {
  // Without call data there is nowhere to report the goal, and no task is made either.
  if (data == nullptr) return {};
  const double value = goal.GetValue(data);
  // Must come before the sandbox check, because previews read the goal from the return data to
  // fill descriptions.
  data->returnData.Set(goalName_, ScriptValue(value));
  if (data->isSandbox) return {};
  QuestEntity* task = Contexts::sharedInstance().quest().CreateEntity();
  task->AddTask(StartAmount(), value);
  AddKind(*task, data);
  // Stored as a pointer to the base Entity, so a reader must ask for that type and not for
  // QuestEntity.
  return ScriptValue(static_cast<entities::Entity*>(task));
}

// The goal's script field has the same name as its return value, so a placeholder in the text
// matches the argument in the script.
void TaskVSF::DescribeFields(ScriptFields& fields) { fields.Add(goalName_, goal); }

void TextTaskVSF::DescribeFields(ScriptFields& fields) {
  TaskVSF::DescribeFields(fields);
  fields.Add(textName_, text);
}

// The flag set here is ActivateSeedRainTask; code looking for these tasks must use that name, not
// the class's.
void ActivateBoostersTaskVSF::AddKind(QuestEntity& task, FunctionData*) const { task.isActivateSeedRainTask(true); }

void CollectMaterialTaskVSF::AddKind(QuestEntity& task, FunctionData*) const { task.isCollectMaterialTask(true); }

void CollectUniqueItemTaskVSF::AddKind(QuestEntity& task, FunctionData*) const { task.isCollectUniqueItemTask(true); }

void CompleteEventStagesTaskVSF::AddKind(QuestEntity& task, FunctionData*) const {
  task.isCompleteEventStagesTask(true);
}

void CompleteOrdersTaskVSF::AddKind(QuestEntity& task, FunctionData*) const { task.isCompleteOrdersTask(true); }

void EarnCurrencyTaskVSF::AddKind(QuestEntity& task, FunctionData* data) const {
  // The currency is evaluated when the task is made, with the same call data as the goal.
  task.AddEarnCurrencyTask(text.GetValue(data));
}

void HarvestMaterialTaskVSF::AddKind(QuestEntity& task, FunctionData*) const { task.isHarvestMaterialTask(true); }

void LevelUpTaskVSF::AddKind(QuestEntity& task, FunctionData*) const { task.isLevelUpTask(true); }

// Stores the time of creation, the day that StartAmount has already counted.
void LoginTaskVSF::AddKind(QuestEntity& task, FunctionData*) const { task.AddLoginTask(ShopExtensions::UtcNow()); }

void OpenGameTaskVSF::AddKind(QuestEntity& task, FunctionData*) const { task.isOpenGameTask(true); }

void ReachDungeonLevelTaskVSF::AddKind(QuestEntity& task, FunctionData*) const { task.isReachDungeonLevelTask(true); }

void ReachLevelTaskVSF::AddKind(QuestEntity& task, FunctionData*) const { task.isReachLevelTask(true); }

void SpendCurrencyTaskVSF::AddKind(QuestEntity& task, FunctionData* data) const {
  task.AddSpendCurrencyTask(text.GetValue(data));
}

void UpgradeItemTaskVSF::AddKind(QuestEntity& task, FunctionData*) const { task.isUpgradeItemTask(true); }

void UpgradeItemTypeToLevelTaskVSF::AddKind(QuestEntity& task, FunctionData* data) const {
  task.AddUpgradeItemTypeToLevelTask(text.GetValue(data));
}

void UpgradeMaterialTaskVSF::AddKind(QuestEntity& task, FunctionData*) const { task.isUpgradeMaterialTask(true); }
