/*
 * Builds task sets and their tasks from configuration and answers what the set systems ask about
 * them. CreateTaskSet makes the meta entity, takes its expiry from GetTaskSetResetTime and calls
 * CreateTask for each listed task, passing the set's id as the tag by which the tasks are found
 * again. Points and claimed chests live in the set's TaskProgression component, which is added
 * when the configuration has rewards. ChestSeed and ShowRewards serve the claim.
 */
#include "game/tasks/tasks/TaskSetExtensions.h"

#include <algorithm>

#include "core/config/ConfigManager.h"
#include "core/rewards/RewardHelper.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ScriptValue.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/TextHash.h"
#include "game/shop/shop/ShopExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/QuestEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/tasks/tasks/tasks.ecs.h"
#include "platform/cron/CronExpression.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/popups/RewardPopupProperties.h"
#include "ui/registry/UIViews.h"

namespace TaskSetExtensions {

namespace {

// 1601-01-01T00:00:00Z in DateTime ticks: where file times count from.
constexpr int64_t kFileTimeEpochTicks = 504'911'232'000'000'000;

}  // namespace

// A missing or scriptless configuration gives null without a message, while a script that returns
// no quest entity is logged. The tags are added after the script has run, so the script can't read
// them from the entity.
QuestEntity* CreateTask(const std::string& taskId, const std::optional<std::string>& taskSetId, int32_t chainIndex) {
  ConfigEntity* config = ConfigManager::GetConfig(taskId);
  if (config == nullptr || !config->hasTaskConfig() || !config->taskConfig().taskFunction) return nullptr;
  const TaskConfigComponent& task = config->taskConfig();
  FunctionData data;
  data.source = taskId;
  data.args.Set("chain_index", ScriptValue(chainIndex));
  const ScriptValue made = task.taskFunction->Execute(&data);
  auto* entity = made.kind() == ScriptValue::Kind::Entity ? made.As<entities::Entity*>() : nullptr;
  // dynamic_cast passes a null through, so the one check below covers both a result that is no
  // entity and an entity of another kind.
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

ConfigEntity* GetTaskSetConfig(const std::string& id) {
  ConfigEntity* config = ConfigManager::GetConfig(id);
  return config != nullptr && config->hasTasksConfig() ? config : nullptr;
}

MetaEntity* CreateTaskSet(MetaContext& meta, const std::string& id) {
  ConfigEntity* config = GetTaskSetConfig(id);
  if (config == nullptr) return nullptr;
  const TasksConfigComponent& tasks = config->tasksConfig();
  MetaEntity* set = meta.CreateEntity();
  set->AddUniqueId(id);
  set->AddTaskSet(GetTaskSetResetTime(*config));
  // Without this component AddTaskSetPoint drops its points and HasUnclaimedTaskSetChest answers
  // false.
  if (tasks.rewards) set->AddTaskProgression(0, std::vector<int32_t>{});
  // A task that can't be made is skipped, and the set is still returned.
  for (const std::string& taskId : tasks.tasks) CreateTask(taskId, id, 0);
  return set;
}

std::optional<DateTime> GetTaskSetResetTime(const ConfigEntity& config) {
  const std::string& text = config.tasksConfig().expireCron;
  if (text.empty()) return std::nullopt;
  const auto next = cron::CronExpression::Parse(text)->GetNextOccurrence(ShopExtensions::UtcNow().ticks);
  if (!next) return std::nullopt;
  return DateTime{*next};
}

void AddTaskSetPoint(MetaContext& meta, const std::string& taskSetId, int32_t points) {
  MetaEntity* set = ContextsExtensions::GetEntityWithUniqueId(meta, taskSetId);
  if (set == nullptr || !set->hasTaskSet() || !set->hasTaskProgression()) {
    Dbg::LogWarning("No task set " + taskSetId + " to add " + std::to_string(points) + " points to");
    return;
  }
  set->ReplaceTaskProgression(set->taskProgression().currentPoint + points, set->taskProgression().claimedRewards);
}

// A chest is known by its position in the configured list, which is what claimedRewards stores.
// With chests at 20 and 50 points, 50 points earned and claimed {0}, the first is passed over and
// the second gives true, as 50 >= 50.
bool HasUnclaimedTaskSetChest(const MetaEntity& set) {
  if (!set.hasTaskProgression() || !set.hasUniqueId()) return false;
  const ConfigEntity* config = GetTaskSetConfig(set.uniqueId().id);
  if (config == nullptr || !config->tasksConfig().rewards) return false;
  const TaskProgressionComponent& progression = set.taskProgression();
  const auto& chests = *config->tasksConfig().rewards;
  for (size_t i = 0; i < chests.size(); ++i) {
    const bool claimed = std::find(progression.claimedRewards.begin(), progression.claimedRewards.end(),
                                   static_cast<int32_t>(i)) != progression.claimedRewards.end();
    if (!claimed && progression.currentPoint >= chests[i].requiredPoint) return true;
  }
  return false;
}

void ShowRewards(const RewardHelper::RewardData& rewards) {
  if (!RewardHelper::HasAnyReward(rewards)) return;
  FlyingObjectHelper::CreateFlyingObjects(rewards);
  UIViews::Popup::Reward.Show([&rewards](RewardPopupProperties& properties) {
    properties.currencies = rewards.currencies;
    properties.items = rewards.items;
    properties.autoOpen = true;
    properties.title.clear();
    properties.description.clear();
  });
}

// The ticks are rebased to file time and joined to the index by an underscore, which keeps period
// and chest apart. An expiry one second past the 1601 epoch with chest 2 hashes the text
// "10000000_2".
int32_t ChestSeed(DateTime expireTime, int32_t chestIndex) {
  const int64_t fileTime = expireTime.ticks - kFileTimeEpochTicks;
  return TextHash::Seed(std::to_string(fileTime) + "_" + std::to_string(chestIndex));
}

}  // namespace TaskSetExtensions
