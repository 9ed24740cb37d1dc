#pragma once

#include <cstdint>

#include "ui/popups/UIPopupProperties.h"

// The level an in-game event's island has just reached.
class InGameEventLevelUpPopupProperties : public UIPopupProperties {
  UI_PROPERTIES(InGameEventLevelUpPopupProperties)
  int32_t level = 0;
};
