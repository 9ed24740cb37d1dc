#pragma once

#include <string>

#include "ui/popups/UIPopupProperties.h"

// What the mini-game popup is shown with: the mini-game event the player
// lacks the entry currency for.
class MiniGamePopupProperties : public UIPopupProperties {
  UI_PROPERTIES(MiniGamePopupProperties)
  std::string eventId;
};
