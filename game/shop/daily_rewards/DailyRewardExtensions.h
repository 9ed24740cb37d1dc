#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/utils/DateTime.h"

class AbstractVelkScriptFunction;
class FunctionData;
class MetaContext;
struct DailyRewardComponent;
struct DailyRewardConfigComponent;
struct RewardViewModel_RewardData;

// What the daily login reward offers now: one reward per claimed login day,
// and a chest every `chestDayInterval` days.
namespace DailyRewardExtensions {

enum class State : int32_t { Claimed = 0, Claimable = 1, NonClaimable = 2 };

// The scripts of one pool entry, run in order.
using Entry = std::vector<std::shared_ptr<AbstractVelkScriptFunction>>;
using Reward = std::pair<std::string, std::shared_ptr<RewardViewModel_RewardData>>;

inline constexpr const char* kDaySource = "daily_reward";
inline constexpr const char* kChestSource = "daily_reward_chest";

// Day `day` (from 0) and chest `chest` (from 1); NonClaimable without a
// daily reward.
State GetDailyRewardDayState(const MetaContext& meta, int32_t day);
State GetDailyRewardChestState(const MetaContext& meta, int32_t chest);
// The next day or the next chest can be claimed.
bool HasUnclaimedDailyReward(const MetaContext& meta);

// The chests the offered day has reached; 0 without a configuration.
int32_t ChestCount(const DailyRewardComponent& reward);
// The weekday position (1 to 7) of a day index.
int32_t DayInWeek(int32_t day);
// The entry a day or a chest pays: drawn with the engine's generator seeded
// by the index, so a claim and a preview pick the same one; null when the
// pool is empty.
const Entry* DayEntry(const DailyRewardConfigComponent& config, int32_t day);
const Entry* ChestEntry(const DailyRewardConfigComponent& config, int32_t chest);
// Runs an entry's scripts on one call record.
void Run(const Entry& entry, FunctionData& data);
// What a day or chest would pay, from a sandboxed run; empty without a
// configuration.
std::vector<Reward> PreviewDay(int32_t day);
std::vector<Reward> PreviewChest(int32_t chest);

// Seconds from a moment to the start of the next UTC date.
double SecondsToNextUtcDay(DateTime moment);

}  // namespace DailyRewardExtensions
