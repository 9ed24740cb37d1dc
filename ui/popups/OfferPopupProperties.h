#pragma once

#include <string>

#include "ui/popups/UIPopupProperties.h"

// What the offer popup shows: the offer's id.
class OfferPopupProperties : public UIPopupProperties {
  UI_PROPERTIES(OfferPopupProperties)
  std::string id;
};
