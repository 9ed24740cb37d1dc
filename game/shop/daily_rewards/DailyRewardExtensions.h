#pragma once

#include <cstdint>

class MetaContext;

// What the daily login reward offers now: one reward per claimed login day,
// and a chest every `chestDayInterval` days.
namespace DailyRewardExtensions {

enum class State : int32_t { Claimed = 0, Claimable = 1, NonClaimable = 2 };

// Day `day` (from 0) and chest `chest` (from 1); NonClaimable without a
// daily reward.
State GetDailyRewardDayState(const MetaContext& meta, int32_t day);
State GetDailyRewardChestState(const MetaContext& meta, int32_t chest);
// The next day or the next chest can be claimed.
bool HasUnclaimedDailyReward(const MetaContext& meta);

}  // namespace DailyRewardExtensions
