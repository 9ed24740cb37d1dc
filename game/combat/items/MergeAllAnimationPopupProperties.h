#pragma once

#include <string>
#include <vector>

#include "ui/popups/UIPopupProperties.h"

// The configuration ids of the items a merge-all raised.
class MergeAllAnimationPopupProperties : public UIPopupProperties {
  UI_PROPERTIES(MergeAllAnimationPopupProperties)
  std::vector<std::string> result;
};
