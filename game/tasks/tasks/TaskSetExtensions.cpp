#include "game/tasks/tasks/TaskSetExtensions.h"

#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ScriptValue.h"
#include "framework/utils/Dbg.h"
#include "game/core/config/ConfigManager.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/QuestEntity.h"
#include "generated/game/core/config/config.ecs.h"
#include "generated/game/tasks/tasks/tasks.ecs.h"

namespace TaskSetExtensions {

QuestEntity* CreateTask(const std::string& taskId, const std::optional<std::string>& taskSetId, int32_t chainIndex) {
  ConfigEntity* config = ConfigManager::GetConfig(taskId);
  if (config == nullptr || !config->hasTaskConfig() || !config->taskConfig().taskFunction) return nullptr;
  const TaskConfigComponent& task = config->taskConfig();
  FunctionData data;
  data.source = taskId;
  data.args.Set("chain_index", ScriptValue(chainIndex));
  const ScriptValue made = task.taskFunction->Execute(&data);
  auto* entity = made.kind() == ScriptValue::Kind::Entity ? made.As<entities::Entity*>() : nullptr;
  auto* quest = dynamic_cast<QuestEntity*>(entity);
  if (quest == nullptr) {
    Dbg::LogWarning("The script of the task " + taskId + " made no task");
    return nullptr;
  }
  quest->AddConfigId(taskId);
  if (task.isChain) quest->AddChainedTask(chainIndex);
  if (taskSetId && !taskSetId->empty()) quest->AddTaskSetTask(*taskSetId);
  return quest;
}

void AddTaskSetPoint(MetaContext& meta, const std::string& taskSetId, int32_t points) {
  MetaEntity* set = ContextsExtensions::GetEntityWithUniqueId(meta, taskSetId);
  if (set == nullptr || !set->hasTaskProgression()) {
    Dbg::LogWarning("No task set " + taskSetId + " to add " + std::to_string(points) + " points to");
    return;
  }
  set->ReplaceTaskProgression(set->taskProgression().currentPoint + points, set->taskProgression().claimedRewards);
}

}  // namespace TaskSetExtensions
