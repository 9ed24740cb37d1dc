#pragma once

#include "ui/popups/UIPopupProperties.h"

// What the shop confirmation popup is shown with; no fields of its own yet.
UI_EMPTY_PROPERTIES(ShopConfirmationPopupProperties, UIPopupProperties)
