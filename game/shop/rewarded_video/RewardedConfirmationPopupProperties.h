#pragma once

#include <functional>
#include <string>

#include "ui/popups/UIPopupProperties.h"

// Asks whether to watch a rewarded advert; `onPlay` plays it.
class RewardedConfirmationPopupProperties : public UIPopupProperties {
  UI_PROPERTIES(RewardedConfirmationPopupProperties)
  // A localisation term or a finished text.
  std::string description;
  std::string source;
  std::function<void()> onPlay;
};
