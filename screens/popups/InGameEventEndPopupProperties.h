#pragma once

#include "ui/popups/UIPopupProperties.h"

// What the ingame event end popup is shown with; no fields of its own yet.
UI_EMPTY_PROPERTIES(InGameEventEndPopupProperties, UIPopupProperties)
