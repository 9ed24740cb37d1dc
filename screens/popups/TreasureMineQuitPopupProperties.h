#pragma once

#include "ui/popups/UIPopupProperties.h"

// What the treasure mine quit popup is shown with; no fields of its own yet.
UI_EMPTY_PROPERTIES(TreasureMineQuitPopupProperties, UIPopupProperties)
