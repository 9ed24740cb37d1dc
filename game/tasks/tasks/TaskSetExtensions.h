#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "framework/utils/DateTime.h"

struct RewardHelper_RewardData;
class ConfigEntity;
class MetaContext;
class MetaEntity;
class QuestEntity;

// Task sets are meta entities made from their configuration; their tasks are
// quest entities made by each task configuration's script function.
namespace TaskSetExtensions {

// Runs the task's script with "chain_index" and tags what it returns with
// the task's id, chain index and set. None when the script makes no task.
QuestEntity* CreateTask(const std::string& taskId, const std::optional<std::string>& taskSetId, int32_t chainIndex);

// A set with its expiry, its points when it has chests, and its tasks at
// their first step. None when the set has no configuration.
MetaEntity* CreateTaskSet(MetaContext& meta, const std::string& id);

// The next firing of the set's expiry schedule after now; none without one.
std::optional<DateTime> GetTaskSetResetTime(const ConfigEntity& config);

// Adds the points to the set's current points; points for a set that does
// not exist or keeps no points are dropped with a warning.
void AddTaskSetPoint(MetaContext& meta, const std::string& taskSetId, int32_t points);

// Some chest of the set is reached and not claimed yet.
bool HasUnclaimedTaskSetChest(const MetaEntity& set);

// The seed of a chest's rewards for one set period, the same for its
// preview and its claim.
int32_t ChestSeed(DateTime expireTime, int32_t chestIndex);

// Flies what a pass of claims paid and opens the reward popup; set points
// alone are no reward and show nothing.
void ShowRewards(const RewardHelper_RewardData& rewards);

// The set's configuration entity; none when it is not configured.
ConfigEntity* GetTaskSetConfig(const std::string& id);

}  // namespace TaskSetExtensions
