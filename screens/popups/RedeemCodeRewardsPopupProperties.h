#pragma once

#include "generated/core/rewards/rewards.ecs.h"
#include "ui/popups/UIPopupProperties.h"

// What a redeemed code paid (granted already when the popup opens).
class RedeemCodeRewardsPopupProperties : public UIPopupProperties {
  UI_PROPERTIES(RedeemCodeRewardsPopupProperties)
  RewardHelper_RewardData RewardData;
};
