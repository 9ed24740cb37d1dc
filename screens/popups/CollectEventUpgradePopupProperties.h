#pragma once

#include "ui/popups/UIPopupProperties.h"

// What the collect event upgrade popup is shown with; no fields of its own yet.
UI_EMPTY_PROPERTIES(CollectEventUpgradePopupProperties, UIPopupProperties)
