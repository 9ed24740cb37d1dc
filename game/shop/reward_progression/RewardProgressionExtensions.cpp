/*
 * Changes a track by replacing its component and queues claims as a list of level indices on the
 * same entity. AdvanceLevel joins the two: it spends the points, raises the level and calls
 * ClaimReward, while the granting itself happens later, when the claim component is processed.
 */
#include "game/shop/reward_progression/RewardProgressionExtensions.h"

#include <vector>

#include "core/config/ConfigManager.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaEntity.h"
#include "generated/game/shop/reward_progression/reward_progression.ecs.h"
#include "ui/rewards/RewardProgressionExtensions.h"

namespace RewardProgressionExtensions {

void AddRewardProgressionPoint(MetaEntity& entity, double points) {
  if (!entity.hasRewardProgression()) return;
  const RewardProgressionComponent& track = entity.rewardProgression();
  entity.ReplaceRewardProgression(track.configId, track.currentLevel, track.points + points, track.claimedLevels);
}

void ClaimReward(MetaEntity& entity, int32_t level) {
  if (!entity.hasRewardProgression()) return;
  if (entity.hasClaimRewardProgression()) {
    // Copied, extended and put back through Replace, so claims made before the queue is processed
    // add up in order and the change is noticed; claiming 2 and then 3 leaves {2, 3}.
    std::vector<int32_t> levels = entity.claimRewardProgression().levels;
    levels.push_back(level);
    entity.ReplaceClaimRewardProgression(std::move(levels));
  } else {
    entity.AddClaimRewardProgression(std::vector<int32_t>{level});
  }
}

bool AdvanceLevel(MetaEntity& entity) {
  if (!entity.hasRewardProgression()) return false;
  // A copy, not a reference: the values are still needed after the component has been replaced
  // below.
  const RewardProgressionComponent track = entity.rewardProgression();
  ConfigEntity* config = nullptr;
  if (!ConfigManager::TryGetConfig(track.configId, config) || !config->hasRewardProgressionConfig()) return false;
  if (track.currentLevel >= GetRewardProgressionMaxLevel(*config)) return false;
  const auto* level = GetRewardProgressionLevelData(*config, track.currentLevel);
  if (level == nullptr || track.points < level->requiredPoints) return false;
  // One level per call, even if the points would cover more. At level 2 with 130 points and 100
  // required, the track becomes level 3 with 30 points, and index 2, the level just paid for, is
  // queued.
  entity.ReplaceRewardProgression(track.configId, track.currentLevel + 1, track.points - level->requiredPoints,
                                  track.claimedLevels);
  ClaimReward(entity, track.currentLevel);
  return true;
}

}  // namespace RewardProgressionExtensions
