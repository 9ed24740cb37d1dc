#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ui/popups/UIPopupProperties.h"
#include "ui/rewards/RewardViewModel.h"

// A message with a button and, optionally, rewards that the close hands out.
class InGameMessagePopupProperties : public UIPopupProperties {
  UI_PROPERTIES(InGameMessagePopupProperties)
  std::string title;
  std::string text;
  std::string buttonText;
  std::vector<std::pair<std::string, RewardEntry>> rewards;
  std::function<void()> onClose;
};
