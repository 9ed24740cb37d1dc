#pragma once

#include <string>

#include "ui/popups/UIPopupProperties.h"

// What the in-game event info popup shows: the event whose world is open.
class InGameEventInfoPopupProperties : public UIPopupProperties {
  UI_PROPERTIES(InGameEventInfoPopupProperties)
  std::string eventId;
};
