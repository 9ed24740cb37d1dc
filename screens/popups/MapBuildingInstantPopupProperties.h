#pragma once

#include "ui/popups/UIPopupProperties.h"

// What the map building instant popup is shown with; no fields of its own yet.
UI_EMPTY_PROPERTIES(MapBuildingInstantPopupProperties, UIPopupProperties)
