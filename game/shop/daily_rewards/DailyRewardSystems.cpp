/*
 * Advances and pays the daily login reward, whose progress sits in one component: the day index,
 * the last claimed day, the date of the last claim and the last opened chest. After the unlock,
 * requests arrive as flags on the entity holding that component; the system for a flag compares
 * the indices, replaces the component if there is something to do, and clears the flag. A claim
 * records its progress first and then runs the drawn scripts, one call record per day or chest,
 * seeded with the index as in the preview.
 */
#include "game/shop/daily_rewards/DailyRewardSystems.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/rewards/RewardHelper.h"
#include "core/unlocks/MetaFeatures.h"
#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "framework/services/GameServices.h"
#include "game/shop/daily_rewards/DailyRewardExtensions.h"
#include "game/shop/shop/ShopExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/core/unlocks/unlocks.ecs.h"
#include "generated/game/shop/daily_rewards/daily_rewards.ecs.h"
#include "platform/entities/Collector.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"
#include "ui/utils/UIHelper.h"

namespace {

// Null until the services are up; the claims then skip their events but still grant the rewards.
AnalyticsHandlerService* Analytics() {
  return GameServices::IsInitialized() ? GameServices::AnalyticsHandler() : nullptr;
}

// Shows what the claim's records granted, once, with their flights.
void ShowClaimed(const std::deque<FunctionData>& records) {
  // The list only borrows the records, which stay owned by the claim that calls this.
  std::vector<const FunctionData*> list;
  for (const FunctionData& record : records) list.push_back(&record);
  UIHelper::ShowRewardPopup(std::string(), list);
}

}  // namespace

DailyRewardSystems::DailyRewardSystems(Contexts& contexts) {
  Add(std::make_unique<UnlockDailyRewardSystem>(contexts));
  Add(std::make_unique<DailyRewardSystem>(contexts));
  Add(std::make_unique<ClaimDailyRewardSystem>(contexts));
  Add(std::make_unique<ClaimDailyRewardChestSystem>(contexts));
}

UnlockDailyRewardSystem::UnlockDailyRewardSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta().CreateCollector(MetaMatcher::MetaFeatureUnlock())), contexts_(contexts) {}

// Once the reward exists, further feature unlocks are of no interest. Unlock tests this again
// because Initialize calls it without passing through the filter.
bool UnlockDailyRewardSystem::Filter(MetaEntity&) { return !contexts_.meta().hasDailyReward(); }

void UnlockDailyRewardSystem::Unlock() {
  MetaContext& meta = contexts_.meta();
  if (meta.hasDailyReward() || !MetaFeatures::DAILY_LOGIN.IsUnlocked()) return;
  // Last claimed day -1 with day index 0 makes the first day claimable at once, and last chest 0
  // makes chest 1 the next one. The empty date is not consulted until day 0 is claimed, since
  // Refresh compares the indices first.
  meta.SetDailyReward(0, -1, DateTime{}, 0);
}

DailyRewardSystem::DailyRewardSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta().CreateCollector(MetaMatcher::RefreshDailyRewardDay())), contexts_(contexts) {}

void DailyRewardSystem::Refresh() {
  MetaEntity* entity = contexts_.meta().dailyRewardEntity();
  if (entity == nullptr || !entity->isRefreshDailyRewardDay()) return;
  // A copy, so the values stay those from before ReplaceDailyReward.
  const DailyRewardComponent reward = entity->dailyReward();
  // Both conditions must hold. With day 3 claimed at 23:50 UTC, a request at 00:10 moves to day 4;
  // with day 3 still unclaimed, the index stays at 3 however many dates have passed.
  if (reward.dayIndex == reward.lastClaimedDayIndex &&
      ShopExtensions::UtcNow().CalendarDaysSince(reward.lastClaimedDate) >= 1)
    entity->ReplaceDailyReward(reward.dayIndex + 1, reward.lastClaimedDayIndex, reward.lastClaimedDate,
                               reward.lastClaimedChestIndex);
  // Cleared even when the day did not move, so that a later request can raise it again.
  entity->isRefreshDailyRewardDay(false);
}

ClaimDailyRewardSystem::ClaimDailyRewardSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta().CreateCollector(MetaMatcher::ClaimDailyReward())), contexts_(contexts) {}

void ClaimDailyRewardSystem::Execute(std::span<MetaEntity* const>) {
  MetaEntity* entity = contexts_.meta().dailyRewardEntity();
  if (entity == nullptr) return;
  // Has to be a copy: the loop below starts from the old lastClaimedDayIndex, after the component
  // already holds the new one.
  const DailyRewardComponent reward = entity->dailyReward();
  const ConfigContext& configs = contexts_.config();
  if (reward.lastClaimedDayIndex != reward.dayIndex && configs.hasDailyRewardConfig()) {
    // Marks the days as claimed before any script runs, so code reached from a script or a
    // listener already sees them as claimed.
    entity->ReplaceDailyReward(reward.dayIndex, reward.dayIndex, ShopExtensions::UtcNow(),
                               reward.lastClaimedChestIndex);
    std::deque<FunctionData> records;
    // With last claimed day 4 and day index 6, this pays days 5 and 6, each with its own record,
    // seed and event.
    for (int32_t day = reward.lastClaimedDayIndex + 1; day <= reward.dayIndex; ++day) {
      FunctionData& data = records.emplace_back();
      data.seed = day;
      data.source = DailyRewardExtensions::kDaySource;
      if (const auto* entry = DailyRewardExtensions::DayEntry(configs.dailyRewardConfig(), day))
        DailyRewardExtensions::Run(*entry, data);
      if (AnalyticsHandlerService* analytics = Analytics()) analytics->SendDailyRewardEvent(day);
    }
    ShowClaimed(records);
  }
  // Without a configuration nothing is marked as claimed, but the request is still used up.
  entity->isClaimDailyReward(false);
}

ClaimDailyRewardChestSystem::ClaimDailyRewardChestSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta().CreateCollector(MetaMatcher::ClaimDailyRewardChest())), contexts_(contexts) {}

void ClaimDailyRewardChestSystem::Execute(std::span<MetaEntity* const>) {
  MetaEntity* entity = contexts_.meta().dailyRewardEntity();
  if (entity == nullptr) return;
  const DailyRewardComponent reward = entity->dailyReward();
  // Depends on the day index and not on the claimed days, so a chest can be opened before that
  // day's own reward is taken.
  const int32_t reached = DailyRewardExtensions::ChestCount(reward);
  const ConfigContext& configs = contexts_.config();
  if (reached > reward.lastClaimedChestIndex && configs.hasDailyRewardConfig()) {
    // Passes both day indices through unchanged, so an unclaimed day stays claimable. With an
    // interval of 7, day index 13 and last chest 0, reached is 2 and the loop opens chests 1 and
    // 2.
    entity->ReplaceDailyReward(reward.dayIndex, reward.lastClaimedDayIndex, ShopExtensions::UtcNow(), reached);
    std::deque<FunctionData> records;
    RewardHelper::RewardData gathered;
    for (int32_t chest = reward.lastClaimedChestIndex + 1; chest <= reached; ++chest) {
      FunctionData& data = records.emplace_back();
      data.seed = chest;
      data.source = DailyRewardExtensions::kChestSource;
      if (const auto* entry = DailyRewardExtensions::ChestEntry(configs.dailyRewardConfig(), chest))
        DailyRewardExtensions::Run(*entry, data);
      RewardHelper::GetRewardData(&data, gathered);
      if (AnalyticsHandlerService* analytics = Analytics())
        analytics->SendBoxOpenEvent("chest_" + std::to_string(chest), DailyRewardExtensions::kChestSource,
                                    gathered.totalDict);
    }
    ShowClaimed(records);
  }
  entity->isClaimDailyRewardChest(false);
}
