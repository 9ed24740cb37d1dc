#pragma once

#include "ui/popups/UIPopupProperties.h"

// What the item merge popup is shown with; no fields of its own yet.
UI_EMPTY_PROPERTIES(ItemMergePopupProperties, UIPopupProperties)
