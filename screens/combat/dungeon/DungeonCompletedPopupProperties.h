#pragma once

#include "ui/popups/UIPopupProperties.h"

// What the dungeon completed popup is shown with; no fields of its own yet.
UI_EMPTY_PROPERTIES(DungeonCompletedPopupProperties, UIPopupProperties)
