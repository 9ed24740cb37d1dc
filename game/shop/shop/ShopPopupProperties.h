#pragma once

#include <string>

#include "ui/popups/UIPopupProperties.h"

// What the shop popup is shown with: where it was opened from and the
// category it opens on (empty: the top).
class ShopPopupProperties : public UIPopupProperties {
  UI_PROPERTIES(ShopPopupProperties)
  std::string source;
  std::string category;
};
