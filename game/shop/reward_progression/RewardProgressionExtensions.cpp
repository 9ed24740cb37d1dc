#include "game/shop/reward_progression/RewardProgressionExtensions.h"

#include "generated/MetaEntity.h"
#include "generated/game/shop/reward_progression/reward_progression.ecs.h"

namespace RewardProgressionExtensions {

void AddRewardProgressionPoint(MetaEntity& entity, double points) {
  if (!entity.hasRewardProgression()) return;
  const RewardProgressionComponent& track = entity.rewardProgression();
  entity.ReplaceRewardProgression(track.configId, track.currentLevel, track.points + points, track.claimedLevels);
}

}  // namespace RewardProgressionExtensions
