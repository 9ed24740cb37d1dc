#pragma once

#include <vector>

#include "generated/core/rewards/rewards.ecs.h"

class MetaEntity;

namespace TotemExtensions {

// Takes the totems out of the reward data's items, walking from the end, and
// returns the player's last owned item of each; empty without any reward.
std::vector<MetaEntity*> ExtractTotems(RewardHelper_RewardData& rewardData);

}  // namespace TotemExtensions
