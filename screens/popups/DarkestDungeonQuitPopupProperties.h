#pragma once

#include "ui/popups/UIPopupProperties.h"

// What the darkest dungeon quit popup is shown with; no fields of its own yet.
UI_EMPTY_PROPERTIES(DarkestDungeonQuitPopupProperties, UIPopupProperties)
