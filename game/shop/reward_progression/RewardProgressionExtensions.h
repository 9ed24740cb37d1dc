#pragma once

#include <cstdint>

class MetaEntity;

// The changes of a reward-progression track; its level lookups, which read
// only the configuration, live beside the progress bar in
// ui/rewards/RewardProgressionExtensions.h.
namespace RewardProgressionExtensions {

// Adds `points` to the entity's track by replacing it, so the automatic level
// step looks at it again; an entity without a track is left alone.
void AddRewardProgressionPoint(MetaEntity& entity, double points);

// Queues the level's rewards for granting; nothing without a track.
void ClaimReward(MetaEntity& entity, int32_t level);

// Reaches the next level when the points suffice, carrying the surplus, and
// queues the reached level's rewards; false when it stays.
bool AdvanceLevel(MetaEntity& entity);

}  // namespace RewardProgressionExtensions
