#pragma once

#include <cstdint>
#include <vector>

#include "generated/game/core/rewards/rewards.ecs.h"

class MetaEntity;

// What the level-up popup shows: the new level, its rewards and its totems.
struct LevelUpPopupProperties {
  int32_t level = 0;
  RewardHelper_RewardData rewards;
  std::vector<MetaEntity*> totems;
};

// What the feature-unlock popup shows: the unlocked feature.
struct FeatureUnlockPopupProperties {
  std::string id;
};
