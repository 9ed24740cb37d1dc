#pragma once

#include "ui/popups/UIPopupProperties.h"

// What the flash offer popup is shown with; no fields of its own yet.
UI_EMPTY_PROPERTIES(FlashOfferPopupProperties, UIPopupProperties)
