#pragma once

#include <vector>

#include "ui/popups/UIPopupProperties.h"
#include "ui/rewards/RewardViewModel.h"

// What the pets gathered while the player was away, one cell per material.
class IdleGainPopupProperties : public UIPopupProperties {
  UI_PROPERTIES(IdleGainPopupProperties)
  std::vector<RewardViewModel::Reward> materials;
};
