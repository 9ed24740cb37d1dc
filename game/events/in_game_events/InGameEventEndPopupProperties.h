#pragma once

#include <string>

#include "ui/popups/UIPopupProperties.h"

// What the in-game event end popup shows: the ended event's unique id.
class InGameEventEndPopupProperties : public UIPopupProperties {
  UI_PROPERTIES(InGameEventEndPopupProperties)
  std::string eventId;
};
