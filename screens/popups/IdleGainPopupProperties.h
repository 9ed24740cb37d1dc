#pragma once

#include "ui/popups/UIPopupProperties.h"

// What the idle pet gain popup is shown with; no fields of its own yet.
UI_EMPTY_PROPERTIES(IdleGainPopupProperties, UIPopupProperties)
