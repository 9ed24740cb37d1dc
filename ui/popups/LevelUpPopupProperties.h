#pragma once

#include <cstdint>
#include <vector>

#include "generated/core/rewards/rewards.ecs.h"
#include "ui/popups/UIPopupProperties.h"

class MetaEntity;

// What the level-up popup shows: the new level, its rewards and its totems.
class LevelUpPopupProperties : public UIPopupProperties {
  UI_PROPERTIES(LevelUpPopupProperties)
  int32_t level = 0;
  RewardHelper_RewardData rewards;
  std::vector<MetaEntity*> totems;
};
