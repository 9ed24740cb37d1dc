#pragma once

#include "ui/popups/UIPopupProperties.h"

// What the select save popup is shown with; no fields of its own yet.
UI_EMPTY_PROPERTIES(SelectSavePopupProperties, UIPopupProperties)
