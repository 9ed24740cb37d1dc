#pragma once

#include "ui/popups/UIPopupProperties.h"

// What the boosted spawn time popup is shown with: `isEnded` when a growth
// boost has just run out.
class BoostedSpawnTimePopupProperties : public UIPopupProperties {
  UI_PROPERTIES(BoostedSpawnTimePopupProperties)
  bool isEnded = false;
};
