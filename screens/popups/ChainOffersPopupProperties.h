#pragma once

#include "ui/popups/UIPopupProperties.h"

// What the chain offers popup is shown with; no fields of its own yet.
UI_EMPTY_PROPERTIES(ChainOffersPopupProperties, UIPopupProperties)
