#include "game/shop/daily_rewards/DailyRewardExtensions.h"

#include "ecs/Contexts.h"
#include "generated/ConfigContext.h"
#include "generated/MetaContext.h"
#include "generated/game/shop/daily_rewards/daily_rewards.ecs.h"

namespace DailyRewardExtensions {

namespace {

// The chests reached by the offered day; none without a positive interval.
int32_t ChestCount(const DailyRewardComponent& reward) {
  const ConfigContext& config = Contexts::sharedInstance().config();
  if (!config.hasDailyRewardConfig()) return 0;
  const int32_t interval = config.dailyRewardConfig().chestDayInterval;
  return interval > 0 ? (reward.dayIndex + 1) / interval : 0;
}

}  // namespace

State GetDailyRewardDayState(const MetaContext& meta, int32_t day) {
  if (!meta.hasDailyReward()) return State::NonClaimable;
  const DailyRewardComponent& reward = meta.dailyReward();
  if (reward.lastClaimedDayIndex >= day) return State::Claimed;
  return reward.dayIndex < day ? State::NonClaimable : State::Claimable;
}

State GetDailyRewardChestState(const MetaContext& meta, int32_t chest) {
  if (!meta.hasDailyReward()) return State::NonClaimable;
  const DailyRewardComponent& reward = meta.dailyReward();
  if (reward.lastClaimedChestIndex >= chest) return State::Claimed;
  return ChestCount(reward) < chest ? State::NonClaimable : State::Claimable;
}

bool HasUnclaimedDailyReward(const MetaContext& meta) {
  if (!meta.hasDailyReward()) return false;
  const DailyRewardComponent& reward = meta.dailyReward();
  return GetDailyRewardDayState(meta, reward.lastClaimedDayIndex + 1) == State::Claimable ||
         GetDailyRewardChestState(meta, reward.lastClaimedChestIndex + 1) == State::Claimable;
}

}  // namespace DailyRewardExtensions
