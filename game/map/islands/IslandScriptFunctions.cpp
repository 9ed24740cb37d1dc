/*
 * Holds the script functions behind an island level: one marks its goal entity, one draws the
 * reward choices and queues their popups, and one turns collect progress into a worker amount.
 * They are joined to the rest of the game by named arguments: "complete_immediately" carries a
 * world id for a level finished from the map, and "collect_immediately" marks rewards claimed that
 * way. Without these arguments they work from the current world and its goal.
 */
#include "game/map/islands/IslandScriptFunctions.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/action_queue/ActionQueue.h"
#include "core/action_queue/ActionQueueService.h"
#include "core/action_queue/PopupActions.h"
#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ScriptFields.h"
#include "framework/services/GameServices.h"
#include "framework/utils/DictionaryExtensions.h"
#include "game/map/islands/IslandLevelRewardsPopupProperties.h"
#include "game/world/level/LevelRecord.h"
#include "generated/ConfigEntity.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/core/common/common.ecs.h"
#include "generated/game/island/warehouse/warehouse.ecs.h"
#include "generated/game/map/islands/islands.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/entities/Group.h"
#include "ui/registry/UIViews.h"

// The pool comes by value, so erasing a drawn id keeps it from being drawn again without touching
// the config. A pool of two ids with a count of 3 gives two, and a count of zero or less gives
// none.
std::vector<std::string> IslandLevelCompletedVSF::DrawRewards(OrderedMap<std::string, float> pool, int32_t count) {
  std::vector<std::string> drawn;
  for (int32_t i = 0; i < count && !pool.empty(); ++i) {
    std::string id = DictionaryExtensions::GetWeightedRandom(pool);
    pool.erase(id);
    drawn.push_back(std::move(id));
  }
  return drawn;
}

void IslandLevelGoalVSF::CreateGoal(FunctionData& functionData, GameEntity* entity) const {
  // A sandbox run only asks what a goal would report, as IslandViewModel does for its time limit,
  // so it must not mark an entity.
  if (entity == nullptr || functionData.isSandbox) return;
  entity->isIslandLevelGoal(true);
}

ScriptValue IslandLevelCompletedVSF::Execute(FunctionData* data) const {
  const int32_t freeCount = freeRewardAmount.GetValue(data);
  const int32_t paidCount = paidRewardAmount.GetValue(data);
  std::string fromMap;
  // The argument's value is the world id itself, so it both selects the mode and names the world
  // to draw from.
  const bool atOnce = data != nullptr && data->GetArg("complete_immediately", fromMap);
  GameContext& game = Contexts::sharedInstance().game();
  const std::string worldId = atOnce ? fromMap : (game.hasWorld() ? game.world().id : std::string());
  ConfigEntity* config = ConfigManager::GetConfig(worldId);
  // A world without a level config draws from empty pools; the popups are still queued, with no
  // choices in them.
  const LevelConfigComponent* level = config != nullptr && config->hasLevelConfig() ? &config->levelConfig() : nullptr;
  std::vector<std::string> free =
      DrawRewards(level != nullptr ? level->freeRewards : OrderedMap<std::string, float>{}, freeCount);
  std::vector<std::string> paid =
      DrawRewards(level != nullptr ? level->paidRewards : OrderedMap<std::string, float>{}, paidCount);

  ActionQueueService* queues = LevelRecord::TryService(&GameServices::ActionQueue);
  if (queues == nullptr) return ScriptValue();
  ActionQueue& queue = (*queues)[kQueue];
  // The banner is pushed before the rewards popup, so it comes first in the queue.
  if (!atOnce)
    queue.Push(std::make_unique<ShowPopupAction>(UIViews::Popup::IslandLevelCompleted,
                                                 std::function<void(UIPopupProperties&)>(), false, false));
  std::optional<std::string> collectAt = atOnce ? std::optional<std::string>(worldId) : std::nullopt;
  // The lists are captured by value, because the queued action can run after this call has
  // returned.
  queue.Push(std::make_unique<ShowPopupAction>(
      UIViews::Popup::IslandLevelRewards,
      std::function<void(IslandLevelRewardsPopupProperties&)>([free, paid, collectAt](auto& popup) {
        popup.freeRewards = free;
        popup.paidRewards = paid;
        popup.collectImmediatelyWorldId = collectAt;
      }),
      false, false));
  return ScriptValue();
}

void IslandLevelCompletedVSF::DescribeFields(ScriptFields& fields) {
  fields.Add("freeRewardAmount", freeRewardAmount).Add("paidRewardAmount", paidRewardAmount);
}

ScriptValue GetWorkerAmountByProgressionVSF::Execute(FunctionData* data) const {
  // Everything below relies on at least one amount: back() needs it, and n - 1 would wrap around
  // for an empty list.
  if (amounts.empty()) throw std::out_of_range("GetWorkerAmountByProgression: no amounts");
  const size_t n = amounts.size();
  if (data != nullptr) {
    // Filled in before the step is chosen, so "max" and "amounts" are reported whichever amount is
    // returned.
    data->returnData.Set("max", ScriptValue(static_cast<double>(amounts.back())));
    ScriptList list;
    for (int32_t amount : amounts) list.emplace_back(amount);
    data->returnData.Set("amounts", ScriptValue(std::move(list)));
  }
  Contexts& contexts = Contexts::sharedInstance();
  // Only the argument's presence counts, not its value.
  const bool atOnce = data != nullptr && data->args.Find("collect_immediately") != nullptr;
  std::vector<GameEntity*> goals;
  contexts.game().GetGroup(GameMatcher::CollectMaterialWorldGoal()).GetEntities(goals);
  if (data == nullptr || !atOnce) {
    // A goal that asks for nothing is treated like no goal, which also keeps the division below
    // from dividing by zero.
    if (!goals.empty() && goals.front()->collectMaterialWorldGoal().materialAmount > 0) {
      const CollectMaterialWorldGoalComponent& goal = goals.front()->collectMaterialWorldGoal();
      MetaContext& meta = contexts.meta();
      double held = 0;
      if (meta.hasWarehouse())
        for (const std::string& id : goal.materialIds)
          if (auto it = meta.warehouse().plants.find(id); it != meta.warehouse().plants.end()) held += it->second;
      // Rounding down means the last amount needs the full goal. With five amounts and 40
      // materials asked, 30 held gives 30 / 40 * 4 = 3, so amounts[3], and 39 gives 3.9, still 3.
      const double step = std::floor(held / goal.materialAmount * static_cast<double>(n - 1));
      // Holding more than asked would run past the end: 50 of 40 gives 5, cut back to 4.
      const auto index = static_cast<size_t>(std::clamp(step, 0.0, static_cast<double>(n - 1)));
      return ScriptValue(static_cast<double>(amounts[index]));
    }
  }
  return ScriptValue(static_cast<double>(amounts.back()));
}

void GetWorkerAmountByProgressionVSF::DescribeFields(ScriptFields& fields) { fields.Add("amounts", amounts); }
