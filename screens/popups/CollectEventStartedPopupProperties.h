#pragma once

#include "ui/popups/UIPopupProperties.h"

// What the collect event started popup is shown with; no fields of its own yet.
UI_EMPTY_PROPERTIES(CollectEventStartedPopupProperties, UIPopupProperties)
