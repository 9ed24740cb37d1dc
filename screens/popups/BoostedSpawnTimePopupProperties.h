#pragma once

#include "ui/popups/UIPopupProperties.h"

// What the boosted spawn time popup is shown with; no fields of its own yet.
UI_EMPTY_PROPERTIES(BoostedSpawnTimePopupProperties, UIPopupProperties)
