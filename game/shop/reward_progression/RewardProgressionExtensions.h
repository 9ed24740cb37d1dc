#pragma once

class MetaEntity;

// The change of a reward-progression track; its level lookups, which read
// only the configuration, live beside the progress bar in
// ui/rewards/RewardProgressionExtensions.h.
namespace RewardProgressionExtensions {

// Adds `points` to the entity's track by replacing it, so the automatic level
// step looks at it again; an entity without a track is left alone.
void AddRewardProgressionPoint(MetaEntity& entity, double points);

}  // namespace RewardProgressionExtensions
