#pragma once

#include <string>

#include "ui/popups/UIPopupProperties.h"

// What the offer popup shows: the offer's id, and whether closing it asks
// the player first.
class OfferPopupProperties : public UIPopupProperties {
  UI_PROPERTIES(OfferPopupProperties)
  std::string id;
  bool requireConfirmationBeforeClose = false;
};
