#pragma once

#include "ui/popups/UIPopupProperties.h"

// What the balloon popup is shown with; no fields of its own yet.
UI_EMPTY_PROPERTIES(BalloonPopupProperties, UIPopupProperties)
