/*
 * Turns the level list of a track's configuration into level data, point totals and a level cap;
 * levels count from 0.
 */
#include "ui/rewards/RewardProgressionExtensions.h"

#include <limits>

#include "generated/ConfigEntity.h"
#include "generated/game/shop/reward_progression/reward_progression.ecs.h"

namespace RewardProgressionExtensions {

const RewardProgressionConfigComponent_Data* GetRewardProgressionLevelData(const ConfigEntity& config, int32_t index) {
  if (!config.hasRewardProgressionConfig() || index < 0) return nullptr;
  const auto& track = config.rewardProgressionConfig();
  const auto count = static_cast<int64_t>(track.levels.size());
  if (count == 0) return nullptr;
  // With three levels, index 7 wraps to 7 % 3 = 1, the second level. The empty list has returned
  // above, so the remainder never divides by zero.
  if (track.repeat) return &track.levels[static_cast<size_t>(index % count)];
  return index < count ? &track.levels[static_cast<size_t>(index)] : nullptr;
}

double GetCumulativePointsUntilLevel(const ConfigEntity& config, int32_t level) {
  if (!config.hasRewardProgressionConfig() || level <= 0) return 0;
  const auto& track = config.rewardProgressionConfig();
  const auto count = static_cast<int64_t>(track.levels.size());
  double round = 0;
  for (const auto& data : track.levels) round += data.requiredPoints;
  int64_t rounds = 0;
  int64_t rest = level;
  // With repeating levels of 10, 20 and 30 points, level 7 is two rounds and a rest of 1: 2 * 60 +
  // 10 = 130. Without repeat the whole level is the rest, and the loop stops at the list's end.
  if (track.repeat && count > 0) {
    rounds = level / count;
    rest = level % count;
  }
  double sum = static_cast<double>(rounds) * round;
  for (int64_t i = 0; i < rest && i < count; ++i) sum += track.levels[static_cast<size_t>(i)].requiredPoints;
  return sum;
}

int32_t GetRewardProgressionMaxLevel(const ConfigEntity& config) {
  if (!config.hasRewardProgressionConfig()) return 0;
  const auto& track = config.rewardProgressionConfig();
  if (track.repeat) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(track.levels.size());
}

}  // namespace RewardProgressionExtensions
