#pragma once

#include "ui/popups/UIPopupProperties.h"

// What the island level up popup is shown with; no fields of its own yet.
UI_EMPTY_PROPERTIES(IslandLevelUpPopupProperties, UIPopupProperties)
