#pragma once

#include "ui/popups/UIPopupProperties.h"

// What the sea crate popup is shown with; no fields of its own yet.
UI_EMPTY_PROPERTIES(SeaCratePopupProperties, UIPopupProperties)
