#pragma once

#include <string>

#include "ui/popups/UIPopupProperties.h"

// What the chain offers popup shows: the chain offer's unique id.
class ChainOffersPopupProperties : public UIPopupProperties {
  UI_PROPERTIES(ChainOffersPopupProperties)
  std::string id;
};
