#pragma once

#include "ui/popups/UIPopupProperties.h"

// What the item merge animation popup is shown with; no fields of its own yet.
UI_EMPTY_PROPERTIES(ItemMergeAnimationPopupProperties, UIPopupProperties)
