#pragma once

#include <cstdint>

class ConfigEntity;
struct RewardProgressionConfigComponent_Data;

// Level lookups of a reward-progression track. They read its configuration
// alone, so they live in the core beside the progress bar that shows them.
// A repeating track starts its levels over once the last is done, so it has
// no end.
namespace RewardProgressionExtensions {

// The level's data; a repeating track wraps the index. Past the end of a
// track that does not repeat, or on an entity without a track, none.
const RewardProgressionConfigComponent_Data* GetRewardProgressionLevelData(const ConfigEntity& config, int32_t index);
// The required points of every level below `level`; a repeating track counts
// whole rounds plus the remainder.
double GetCumulativePointsUntilLevel(const ConfigEntity& config, int32_t level);
// The number of levels, or the largest int when the track repeats.
int32_t GetRewardProgressionMaxLevel(const ConfigEntity& config);

}  // namespace RewardProgressionExtensions
