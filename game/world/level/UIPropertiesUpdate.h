#pragma once

#include "ui/frames/IUIProperties.h"

// The change a popup level action makes to its popup's properties.
class UIPropertiesUpdate {
 public:
  PropertiesUpdate update;
};
