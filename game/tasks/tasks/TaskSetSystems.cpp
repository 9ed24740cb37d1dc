/*
 * Drives a task set through its life by way of components on its meta entity. A change of player
 * level creates the sets it unlocks, the timer flags sets whose expiry has passed, and the refresh
 * system answers that flag by rebuilding the set or correcting its expiry. A claim request on a
 * set is answered by running the chest's reward functions and recording its index. Flag and
 * request are removed once handled, so that they can be raised again.
 */
#include "game/tasks/tasks/TaskSetSystems.h"

#include <vector>

#include "core/config/ConfigManager.h"
#include "core/rewards/RewardHelper.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/services/GameServices.h"
#include "game/shop/shop/ShopExtensions.h"
#include "game/tasks/tasks/TaskSetExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/ConfigMatcher.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaComponentsLookup.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/QuestContext.h"
#include "generated/QuestEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/tasks/tasks/tasks.ecs.h"
#include "platform/entities/Group.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"

UnlockTaskSetsSystem::UnlockTaskSetsSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta().CreateCollector(MetaMatcher::PlayerLevel())), contexts_(contexts) {}

void UnlockTaskSetsSystem::Execute(std::span<MetaEntity* const>) {
  MetaContext& meta = contexts_.meta();
  if (!meta.hasPlayerLevel()) return;
  const int32_t level = meta.playerLevel().currentLevel;
  std::vector<ConfigEntity*> configs;
  for (ConfigEntity* config : contexts_.config().GetGroup(ConfigMatcher::TasksConfig()).GetEntities(configs)) {
    const std::string& id = config->uniqueId().id;
    // A set that already exists is left alone, so later level changes keep its points and tasks.
    // The unlock level itself is enough: a set unlocking at 5 is made at level 5.
    if (config->tasksConfig().unlockLevel > level || ContextsExtensions::GetEntityWithUniqueId(meta, id) != nullptr)
      continue;
    TaskSetExtensions::CreateTaskSet(meta, id);
  }
}

TaskSetTimerSystem::TaskSetTimerSystem(Contexts& contexts) : contexts_(contexts) {}

void TaskSetTimerSystem::Execute() {
  timer_ += static_cast<float>(ShopExtensions::DeltaTime());
  if (timer_ < 1.0f) return;
  // The remainder is dropped, not carried over: 0.95 plus a frame of 0.1 gives 1.05 and restarts
  // from 0. Expiry is compared with the clock below, so this delays the check and doesn't shift
  // the expiry.
  timer_ = 0;
  const DateTime now = ShopExtensions::UtcNow();
  for (MetaEntity* set : contexts_.meta().GetSlotGroup(MetaComponentsLookup::TaskSet).GetEntities<MetaEntity>())
    if (set->taskSet().expireTime && *set->taskSet().expireTime <= now) set->isRefreshTaskSet(true);
}

RefreshTaskSetSystem::RefreshTaskSetSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta().CreateCollector(MetaMatcher::RefreshTaskSet())), contexts_(contexts) {}

void RefreshTaskSetSystem::Initialize() {
  std::vector<MetaEntity*> flagged;
  for (MetaEntity* set : contexts_.meta().GetGroup(MetaMatcher::RefreshTaskSet()).GetEntities(flagged)) Refresh(*set);
}

void RefreshTaskSetSystem::Execute(std::span<MetaEntity* const> sets) {
  // The flag may have been cleared or the set destroyed since it was collected, so both are
  // checked again.
  for (MetaEntity* set : sets)
    if (set->isEnabled() && set->isRefreshTaskSet()) Refresh(*set);
}

void RefreshTaskSetSystem::Refresh(MetaEntity& set) {
  set.isRefreshTaskSet(false);
  if (!set.hasTaskSet() || !set.hasUniqueId() || !set.taskSet().expireTime) return;
  const DateTime stored = *set.taskSet().expireTime;
  // Copied, because the id is still needed after the set that holds it is destroyed.
  const std::string id = set.uniqueId().id;
  if (ShopExtensions::UtcNow() >= stored) {
    QuestContext& quest = contexts_.quest();
    std::vector<QuestEntity*> tasks;
    // Gathered into a list first, since destroying a task changes the index being walked.
    for (QuestEntity* task : ContextsExtensions::GetEntitiesWithTaskSetTask(quest, id)) tasks.push_back(task);
    for (auto it = tasks.rbegin(); it != tasks.rend(); ++it) (*it)->Destroy();
    // The old set goes before the new one is made, so that two never share the id. Points and
    // claimed chests go with it. The new expiry counts from now, so a daily set left for three
    // days is rebuilt once, not three times.
    set.Destroy();
    TaskSetExtensions::CreateTaskSet(contexts_.meta(), id);
    return;
  }
  const ConfigEntity* config = TaskSetExtensions::GetTaskSetConfig(id);
  if (config == nullptr) return;
  // A schedule moved to end sooner is taken; a drift of up to a minute is not.
  const std::optional<DateTime> next = TaskSetExtensions::GetTaskSetResetTime(*config);
  // With 12:00 stored, a next firing at 11:00 is 60 minutes sooner and is taken, 11:59:30 is 0.5
  // and is ignored, and 13:00 gives -60 and is ignored too.
  if (next && stored.SecondsSince(*next) / 60.0 > 1.0) set.taskSet().expireTime = next;
}

ClaimTaskSetRewardSystem::ClaimTaskSetRewardSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta().CreateCollector(MetaMatcher::ClaimTaskSetReward())) {}

void ClaimTaskSetRewardSystem::Execute(std::span<MetaEntity* const> sets) {
  // Gathers the rewards of all claims in this pass, so that the player gets one popup at the end.
  RewardHelper::RewardData pass;
  for (MetaEntity* set : sets) {
    if (!set->hasClaimTaskSetReward()) continue;
    const int32_t index = set->claimTaskSetReward().rewardIndex;
    std::vector<int32_t> claimed = set->taskProgression().claimedRewards;
    claimed.push_back(index);
    const std::string id = set->uniqueId().id;
    const ConfigEntity* config = TaskSetExtensions::GetTaskSetConfig(id);
    FunctionData record;
    record.source = id;
    // A set without an expiry has no period to draw a seed from, so the record keeps its default
    // seed.
    if (set->hasTaskSet() && set->taskSet().expireTime)
      record.seed = TaskSetExtensions::ChestSeed(*set->taskSet().expireTime, index);
    const auto* chests = config != nullptr && config->tasksConfig().rewards ? &*config->tasksConfig().rewards : nullptr;
    if (chests != nullptr && index >= 0 && static_cast<size_t>(index) < chests->size())
      for (const auto& function : (*chests)[static_cast<size_t>(index)].rewards)
        if (function) function->Execute(&record);
    // Read twice: on its own for the analytics event, and added to the pass for the popup.
    const RewardHelper::RewardData chest = RewardHelper::GetRewardData(&record);
    RewardHelper::GetRewardData(&record, pass);
    set->ReplaceTaskProgression(set->taskProgression().currentPoint, std::move(claimed));
    set->RemoveClaimTaskSetReward();
    if (AnalyticsHandlerService* analytics = GameServices::IsInitialized() ? GameServices::AnalyticsHandler() : nullptr)
      analytics->SendBoxOpenEvent("chest_" + std::to_string(index), id, chest.totalDict);
  }
  TaskSetExtensions::ShowRewards(pass);
}
