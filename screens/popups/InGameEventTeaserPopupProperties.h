#pragma once

#include "ui/popups/UIPopupProperties.h"

// What the ingame event teaser popup is shown with; no fields of its own yet.
UI_EMPTY_PROPERTIES(InGameEventTeaserPopupProperties, UIPopupProperties)
