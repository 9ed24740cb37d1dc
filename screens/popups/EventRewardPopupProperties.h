#pragma once

#include "ui/popups/UIPopupProperties.h"

// What the event reward popup is shown with; no fields of its own yet.
UI_EMPTY_PROPERTIES(EventRewardPopupProperties, UIPopupProperties)
