#pragma once

#include <string>

#include "ui/popups/UIPopupProperties.h"

// What the feature-unlock popup shows: the unlocked feature.
class FeatureUnlockPopupProperties : public UIPopupProperties {
  UI_PROPERTIES(FeatureUnlockPopupProperties)
  std::string id;
};
