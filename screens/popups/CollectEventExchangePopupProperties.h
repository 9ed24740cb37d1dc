#pragma once

#include "ui/popups/UIPopupProperties.h"

// What the collect event exchange popup is shown with; no fields of its own yet.
UI_EMPTY_PROPERTIES(CollectEventExchangePopupProperties, UIPopupProperties)
