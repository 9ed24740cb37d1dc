#pragma once

#include "ui/popups/UIPopupProperties.h"

// What the treasure mine token popup is shown with; no fields of its own yet.
UI_EMPTY_PROPERTIES(TreasureMineTokenPopupProperties, UIPopupProperties)
