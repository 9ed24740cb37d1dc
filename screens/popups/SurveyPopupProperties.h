#pragma once

#include "ui/popups/UIPopupProperties.h"

// What the survey popup is shown with; no fields of its own yet.
UI_EMPTY_PROPERTIES(SurveyPopupProperties, UIPopupProperties)
