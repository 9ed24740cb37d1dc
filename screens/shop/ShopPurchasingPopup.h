#pragma once

#include "ui/frames/UIPopup.h"

// Shown while the store handles a purchase; the store handler closes it.
class ShopPurchasingPopup final : public UIPopup<> {
  ENGINE_REFLECT(ShopPurchasingPopup)
};

inline const engine::FieldTable<ShopPurchasingPopup>& ShopPurchasingPopup::Fields() {
  static const engine::FieldTable<ShopPurchasingPopup> table =
      engine::FieldTable<ShopPurchasingPopup>().Inherit(UIPopup<>::Fields());
  return table;
}
