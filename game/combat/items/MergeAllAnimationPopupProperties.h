#pragma once

#include "ui/popups/UIPopupProperties.h"

// What the merge all animation popup is shown with; no fields of its own yet.
UI_EMPTY_PROPERTIES(MergeAllAnimationPopupProperties, UIPopupProperties)
