#pragma once

#include "ui/popups/UIPopupProperties.h"

// What the ingame message popup is shown with; no fields of its own yet.
UI_EMPTY_PROPERTIES(InGameMessagePopupProperties, UIPopupProperties)
