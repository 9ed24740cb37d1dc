#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ui/popups/UIPopupProperties.h"
#include "ui/rewards/RewardViewModel.h"

// A message with a button and, optionally, rewards that fly to the HUD when
// claimed.
class InGameMessagePopupProperties : public UIPopupProperties {
  UI_PROPERTIES(InGameMessagePopupProperties)
  std::string title;
  std::string text;
  std::string buttonText;
  std::vector<RewardViewModel::Reward> rewards;
  // Runs first on a claim: the opener grants the rewards and prepares their flights here.
  std::function<void()> onClose;
};
