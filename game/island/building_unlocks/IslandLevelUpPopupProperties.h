#pragma once

#include <cstdint>

#include "ui/popups/UIPopupProperties.h"

// The island level just reached.
class IslandLevelUpPopupProperties : public UIPopupProperties {
  UI_PROPERTIES(IslandLevelUpPopupProperties)
  int32_t level = 0;
};
