#pragma once

#include "ui/popups/UIPopupProperties.h"

// What the plinko undo popup is shown with; no fields of its own yet.
UI_EMPTY_PROPERTIES(PlinkoUndoPopupProperties, UIPopupProperties)
