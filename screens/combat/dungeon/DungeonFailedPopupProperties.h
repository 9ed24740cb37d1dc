#pragma once

#include "ui/popups/UIPopupProperties.h"

// What the dungeon failed popup is shown with; no fields of its own yet.
UI_EMPTY_PROPERTIES(DungeonFailedPopupProperties, UIPopupProperties)
