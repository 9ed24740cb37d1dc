/*
 * Answers what the daily reward offers by comparing the indices in its component, and draws what a
 * day or chest pays from the configured pools. Claims and previews take the same path, DayEntry or
 * ChestEntry and then Run, and differ in the call record: a preview's is sandboxed. Nothing is
 * stored here, so states follow the component passed in through the meta context.
 */
#include "game/shop/daily_rewards/DailyRewardExtensions.h"

#include "core/rewards/RewardHelper.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ScriptSeedScope.h"
#include "generated/ConfigContext.h"
#include "generated/MetaContext.h"
#include "generated/game/shop/daily_rewards/daily_rewards.ecs.h"
#include "platform/engine/Engine.h"

namespace DailyRewardExtensions {

namespace {

// The scope seeds the generator with the index and has to be alive at the draw; without it a
// preview and the later claim could pick different entries. The draw is used directly as a
// position, from 0 to one below the pool size. The result points into the configuration's own
// pool, so it must not outlive that list.
const Entry* Pick(const std::vector<Entry>& pool, int32_t index) {
  if (pool.empty()) return nullptr;
  const ScriptSeedScope scope(index);
  const int32_t drawn = engine::Engine::Current().random().Range(0, static_cast<int32_t>(pool.size()));
  return &pool[static_cast<size_t>(drawn)];
}

// Seeds the scripts with the same index the claim uses, so random amounts inside them can match
// too. A null source leaves the record's default in place.
std::vector<Reward> Preview(const Entry* entry, int32_t seed, const char* source) {
  if (entry == nullptr) return {};
  FunctionData data;
  data.isSandbox = true;
  data.seed = seed;
  if (source != nullptr) data.source = source;
  Run(*entry, data);
  return RewardHelper::GetRewardData(&data).allRewards;
}

const DailyRewardConfigComponent* Config() {
  const ConfigContext& config = Contexts::sharedInstance().config();
  return config.hasDailyRewardConfig() ? &config.dailyRewardConfig() : nullptr;
}

}  // namespace

// Day indices start at 0, hence the + 1: with an interval of 7, dayIndex 5 gives 6 / 7 = 0 chests,
// dayIndex 6 gives 1 and dayIndex 13 gives 2.
int32_t ChestCount(const DailyRewardComponent& reward) {
  const DailyRewardConfigComponent* config = Config();
  const int32_t interval = config != nullptr ? config->chestDayInterval : 0;
  return interval > 0 ? (reward.dayIndex + 1) / interval : 0;
}

// With lastClaimedDayIndex 2 and dayIndex 4, day 2 is claimed, days 3 and 4 are claimable and day
// 5 is still ahead.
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

// Testing only the next day and the next chest is enough, because claims run in order and leave no
// gaps behind the last claimed index.
bool HasUnclaimedDailyReward(const MetaContext& meta) {
  if (!meta.hasDailyReward()) return false;
  const DailyRewardComponent& reward = meta.dailyReward();
  return GetDailyRewardDayState(meta, reward.lastClaimedDayIndex + 1) == State::Claimable ||
         GetDailyRewardChestState(meta, reward.lastClaimedChestIndex + 1) == State::Claimable;
}

// Days 0, 6 and 7 give 1, 7 and 1. The result is a position in the reward's own week, not a
// calendar weekday, and is the key into dayRewardPoolList.
int32_t DayInWeek(int32_t day) { return day % 7 + 1; }

const Entry* DayEntry(const DailyRewardConfigComponent& config, int32_t day) {
  const auto found = config.dayRewardPoolList.find(DayInWeek(day));
  return found != config.dayRewardPoolList.end() ? Pick(found->second, day) : nullptr;
}

const Entry* ChestEntry(const DailyRewardConfigComponent& config, int32_t chest) {
  return Pick(config.chestRewardPoolList, chest);
}

void Run(const Entry& entry, FunctionData& data) {
  for (const auto& function : entry)
    if (function) function->Execute(&data);
}

std::vector<Reward> PreviewDay(int32_t day) {
  const DailyRewardConfigComponent* config = Config();
  return config != nullptr ? Preview(DayEntry(*config, day), day, nullptr) : std::vector<Reward>{};
}

std::vector<Reward> PreviewChest(int32_t chest) {
  const DailyRewardConfigComponent* config = Config();
  return config != nullptr ? Preview(ChestEntry(*config, chest), chest, kChestSource) : std::vector<Reward>{};
}

double SecondsToNextUtcDay(DateTime moment) { return moment.NextMidnight().SecondsSince(moment); }

}  // namespace DailyRewardExtensions
