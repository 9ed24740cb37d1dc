#pragma once

#include <string>

#include "generated/core/rewards/rewards.ecs.h"
#include "ui/popups/UIPopupProperties.h"

// The survey to answer: its key, the player's fill-page address and what
// answering pays (granted already when the popup opens).
class SurveyPopupProperties : public UIPopupProperties {
  UI_PROPERTIES(SurveyPopupProperties)
  std::string SurveyKey;
  std::string SurveyUrl;
  RewardHelper_RewardData RewardData;
};
