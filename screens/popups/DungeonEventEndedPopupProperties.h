#pragma once

#include "ui/popups/UIPopupProperties.h"

// What the dungeon event ended popup is shown with; no fields of its own yet.
UI_EMPTY_PROPERTIES(DungeonEventEndedPopupProperties, UIPopupProperties)
