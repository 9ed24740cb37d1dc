#pragma once

#include "platform/engine/Math.h"
#include "ui/popups/UIPopupProperties.h"
#include "ui/rewards/RewardViewModel.h"

// One reward cell brought from where it was earned, a world position, to
// the centre of the screen.
class EventRewardPopupProperties : public UIPopupProperties {
  UI_PROPERTIES(EventRewardPopupProperties)
  engine::Vec3 startPosition{0, 0, 0};
  RewardViewModel::Reward reward;
};
