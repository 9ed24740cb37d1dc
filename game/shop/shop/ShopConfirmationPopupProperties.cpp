/*
 * Registers the confirmation popup's properties by name on top of those of UIPopupProperties;
 * rewards, purchase and dynamicCost are declared by name alone, with no member bound to them here.
 */
#include "game/shop/shop/ShopConfirmationPopupProperties.h"

const engine::FieldTable<ShopConfirmationPopupProperties>& ShopConfirmationPopupProperties::Fields() {
  using T = ShopConfirmationPopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Field("name", &T::name);
    t.Declared("rewards");
    t.Field("sprite", &T::sprite).Field("amount", &T::amount);
    t.Field("costCurrency", &T::costCurrency).Field("costAmount", &T::costAmount);
    t.Declared("purchase");
    t.Field("description", &T::description);
    t.Declared("dynamicCost");
    return t;
  }();
  return table;
}
