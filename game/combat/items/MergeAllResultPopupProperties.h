#pragma once

#include "ui/popups/UIPopupProperties.h"

// What the merge all result popup is shown with; no fields of its own yet.
UI_EMPTY_PROPERTIES(MergeAllResultPopupProperties, UIPopupProperties)
