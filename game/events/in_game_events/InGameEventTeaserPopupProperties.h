#pragma once

#include <string>

#include "ui/popups/UIPopupProperties.h"

// What the in-game event teaser popup shows: the teased event's unique id.
class InGameEventTeaserPopupProperties : public UIPopupProperties {
  UI_PROPERTIES(InGameEventTeaserPopupProperties)
  std::string eventId;
};
