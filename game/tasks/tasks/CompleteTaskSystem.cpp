/*
 * Handles claimed tasks: each claim is taken off its task, checked, and paid by running the
 * configured reward functions against one FunctionData record. That record then feeds the
 * trophies, the analytics event and the reward display. Last, the task is marked completed or
 * replaced by a new entity for the next step of its chain.
 */
#include "game/tasks/tasks/CompleteTaskSystem.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/config/ConfigManager.h"
#include "core/rewards/RewardHelper.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/services/GameServices.h"
#include "framework/utils/CheckedCast.h"
#include "game/tasks/tasks/TaskSetExtensions.h"
#include "game/world/collectibles/CollectibleEffects.h"
#include "generated/ConfigEntity.h"
#include "generated/QuestContext.h"
#include "generated/QuestMatcher.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/tasks/tasks/tasks.ecs.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"
#include "ui/flying/FlyingObjectData.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/system/UIManager.h"

namespace {

// Scales the random offset, in viewport units, so that trophies do not all start on one spot.
constexpr float kTrophySpread = 0.05f;

void FlyTrophies(double points, engine::Vec2 from) {
  // Fractions round up and the cap holds: 2.5 points fly 3 trophies, 30 points fly 12. Zero or
  // fewer fly none.
  const double n = std::min(points, CompleteTaskSystem::kMaxTrophies);
  if (n <= 0 || !UIManager::IsInitialized()) return;
  auto* module = UIManager::GetModule<FlyingObjectModule>();
  if (module == nullptr) return;
  const int count = CheckedCast<int>(std::ceil(n));
  for (int i = 0; i < count; ++i) {
    auto data = std::make_shared<FlyingObjectData>(CompleteTaskSystem::kTrophyAsset);
    const engine::Vec2 offset = CollectibleEffects::RandomInsideUnitCircle();
    data->startViewportPosition = engine::Vec3{from.x + offset.x * kTrophySpread, from.y + offset.y * kTrophySpread, 0};
    data->targetId = CompleteTaskSystem::kTrophyTarget;
    module->CreateFlyingObject(data);
  }
}

}  // namespace

CompleteTaskSystem::CompleteTaskSystem(Contexts& contexts)
    : ReactiveSystem(contexts.quest().CreateCollector(QuestMatcher::CompleteTask())) {}

void CompleteTaskSystem::Execute(std::span<QuestEntity* const> tasks) {
  // Gathers the rewards of all tasks paid in this run, to be shown once after the loop.
  RewardHelper::RewardData pass;
  for (QuestEntity* task : tasks) {
    if (!task->isEnabled() || !task->hasCompleteTask()) continue;
    // Both values are read before RemoveCompleteTask takes their component away.
    const engine::Vec2 from = task->completeTask().viewportPosition;
    const bool doubled = task->completeTask().doubleReward;
    task->RemoveCompleteTask();
    // The claim is already gone here, so a task that is not ready needs a new claim later.
    if (task->isTaskCompleted() || !task->hasTask() || task->task().current < task->task().goal) continue;
    const std::string id = task->configId().id;
    const ConfigEntity* config = ConfigManager::GetConfig(id);
    if (config == nullptr || !config->hasTaskConfig()) continue;
    const TaskConfigComponent& taskConfig = config->taskConfig();
    const std::string setId = task->hasTaskSetTask() ? task->taskSetTask().setId : std::string();
    FunctionData record;
    // The set id is the source because GetTaskChestAmountVelkScriptFunction finds the set's config
    // through it.
    record.source = setId;
    record.item = id;
    // A doubled claim runs every function twice on the same record, so an AddTaskSetPoint of 5 is
    // recorded, flown and reported as 10.
    for (int run = doubled ? 2 : 1; run > 0; --run)
      for (const auto& function : taskConfig.rewardFunctions)
        if (function) function->Execute(&record);
    const RewardHelper::RewardData rewards = RewardHelper::GetRewardData(&record);
    RewardHelper::GetRewardData(&record, pass);
    for (const auto& [set, points] : rewards.taskSetPoints) FlyTrophies(points, from);
    // Chain steps are told apart by a suffix: step 2 of "x" is reported as "x_2".
    const std::string reported =
        task->hasChainedTask() ? id + "_" + std::to_string(task->chainedTask().currentIndex) : id;
    if (AnalyticsHandlerService* analytics = GameServices::IsInitialized() ? GameServices::AnalyticsHandler() : nullptr)
      analytics->SendTaskCompleteEvent(reported, setId, rewards.totalDict);
    if (!taskConfig.isChain) {
      task->isTaskCompleted(true);
      continue;
    }
    // Steps count from 0, and a task without a chain component counts as step 0. With taskAmount
    // 3, finishing step 1 creates step 2, while finishing step 2 gives next = 3 and completes the
    // task. A negative amount never ends the chain.
    const int32_t next = task->hasChainedTask() ? task->chainedTask().currentIndex + 1 : 1;
    if (taskConfig.taskAmount < 0 || next < taskConfig.taskAmount) {
      TaskSetExtensions::CreateTask(id, task->hasTaskSetTask() ? std::optional(setId) : std::nullopt, next);
      task->Destroy();
    } else {
      task->isTaskCompleted(true);
    }
  }
  TaskSetExtensions::ShowRewards(pass);
}
