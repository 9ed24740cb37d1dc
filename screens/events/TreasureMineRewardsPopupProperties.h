#pragma once

#include "generated/core/rewards/rewards.ecs.h"
#include "ui/popups/UIPopupProperties.h"

// What a finished mine run granted, and whether it reached the last floor.
class TreasureMineRewardsPopupProperties : public UIPopupProperties {
  UI_PROPERTIES(TreasureMineRewardsPopupProperties)
  bool isFinished = false;
  RewardHelper_RewardData rewardData;
};
