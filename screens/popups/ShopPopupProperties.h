#pragma once

#include "ui/popups/UIPopupProperties.h"

// What the shop popup is shown with; no fields of its own yet.
UI_EMPTY_PROPERTIES(ShopPopupProperties, UIPopupProperties)
