#pragma once

#include "ui/popups/UIPopupProperties.h"

// What the land crate popup is shown with; no fields of its own yet.
UI_EMPTY_PROPERTIES(LandCratePopupProperties, UIPopupProperties)
