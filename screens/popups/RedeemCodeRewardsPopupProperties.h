#pragma once

#include "ui/popups/UIPopupProperties.h"

// What the redeem code rewards popup is shown with; no fields of its own yet.
UI_EMPTY_PROPERTIES(RedeemCodeRewardsPopupProperties, UIPopupProperties)
