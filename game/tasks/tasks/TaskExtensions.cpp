/*
 * Answers what the task views ask: a task's state, its description, and whether a set has
 * something to claim. A description is filled by running the task's own script function as a
 * sandbox preview and reading the values it reports, so the text and the task's goal come from one
 * source.
 */
#include "game/tasks/tasks/TaskExtensions.h"

#include <regex>
#include <vector>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/services/GameServices.h"
#include "game/tasks/tasks/TaskSetExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaEntity.h"
#include "generated/QuestContext.h"
#include "generated/QuestEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/tasks/tasks/tasks.ecs.h"
#include "ui/localization/ILocalizationService.h"
#include "ui/utils/NumberExtensions.h"

namespace TaskExtensions {

bool IsReady(const QuestEntity& task) {
  return !task.isTaskCompleted() && task.hasTask() && task.task().current >= task.task().goal;
}

Status GetStatus(const QuestEntity& task) {
  if (task.isTaskCompleted()) return Status::Completed;
  return IsReady(task) ? Status::Ready : Status::Active;
}

// Without a localization service the key itself serves as the text.
std::string GetTaskDescription(const QuestEntity& task) {
  if (!task.hasConfigId()) return {};
  const std::string key = "Tasks/desc/" + task.configId().id;
  ILocalizationService* localization = GameServices::IsInitialized() ? GameServices::Localization() : nullptr;
  return FillDescription(localization != nullptr ? localization->GetTranslation(key) : key, task);
}

std::string FillDescription(std::string text, const QuestEntity& task) {
  static const std::regex kPlaceholder(R"(\{([^\{]*)\})");
  // The matches are copied out first, since the iterator points into `text`, which is changed
  // below. Each pair holds the placeholder with its braces and the bare name.
  std::vector<std::pair<std::string, std::string>> placeholders;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kPlaceholder); it != std::sregex_iterator(); ++it)
    placeholders.emplace_back((*it)[0].str(), (*it)[1].str());
  if (placeholders.empty() || !task.hasConfigId()) return text;
  const std::string& id = task.configId().id;
  const ConfigEntity* config = ConfigManager::GetConfig(id);
  if (config == nullptr || !config->hasTaskConfig() || !config->taskConfig().taskFunction) return text;
  FunctionData preview;
  // In a sandbox TaskVSF::Execute reports its goal and returns before it creates a quest entity;
  // without this flag each description would add a task.
  preview.isSandbox = true;
  preview.source = id;
  // The chain functions read this argument; without it they would report the base value for every
  // step.
  if (task.hasChainedTask()) preview.args.Set("chain_index", ScriptValue(task.chainedTask().currentIndex));
  config->taskConfig().taskFunction->Execute(&preview);
  for (const auto& [whole, name] : placeholders) {
    const ScriptValue* value = preview.returnData.Find(name);
    if (value == nullptr) continue;
    // Doubles drop needless decimals: the "0.##" pattern keeps at most two.
    const std::string filled = value->kind() == ScriptValue::Kind::Double
                                   ? NumberExtensions::FormatNumber(value->As<double>(), "0.##")
                                   : value->ToString();
    // Replaces every occurrence and resumes behind the filled text. A placeholder listed twice
    // finds nothing left the second time.
    for (size_t at = text.find(whole); at != std::string::npos; at = text.find(whole, at + filled.size()))
      text.replace(at, whole.size(), filled);
  }
  return text;
}

QuestEntity* FindReadyTask(const MetaEntity& set) {
  if (!set.hasUniqueId()) return nullptr;
  QuestContext& quest = Contexts::sharedInstance().quest();
  // Tasks are tied to their set by the set's unique id, so a set without one has no tasks to
  // search.
  for (QuestEntity* task : ContextsExtensions::GetEntitiesWithTaskSetTask(quest, set.uniqueId().id))
    if (IsReady(*task)) return task;
  return nullptr;
}

bool HasReadyTask(const MetaEntity& set) {
  if (!set.hasUniqueId()) return false;
  // The chests are asked only when no task is ready.
  return FindReadyTask(set) != nullptr || TaskSetExtensions::HasUnclaimedTaskSetChest(set);
}

}  // namespace TaskExtensions
