#pragma once

#include "ui/popups/UIPopupProperties.h"

// What the ingame event info popup is shown with; no fields of its own yet.
UI_EMPTY_PROPERTIES(InGameEventInfoPopupProperties, UIPopupProperties)
