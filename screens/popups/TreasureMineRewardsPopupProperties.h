#pragma once

#include "ui/popups/UIPopupProperties.h"

// What the treasure mine rewards popup is shown with; no fields of its own yet.
UI_EMPTY_PROPERTIES(TreasureMineRewardsPopupProperties, UIPopupProperties)
