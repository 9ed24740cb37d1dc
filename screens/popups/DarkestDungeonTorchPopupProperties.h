#pragma once

#include "ui/popups/UIPopupProperties.h"

// What the darkest dungeon torch popup is shown with; no fields of its own yet.
UI_EMPTY_PROPERTIES(DarkestDungeonTorchPopupProperties, UIPopupProperties)
