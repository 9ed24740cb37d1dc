/*
 * Registers the shop popup's source and category as named fields on top of those of
 * UIPopupProperties.
 */
#include "game/shop/shop/ShopPopupProperties.h"

const engine::FieldTable<ShopPopupProperties>& ShopPopupProperties::Fields() {
  using T = ShopPopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Field("source", &T::source).Field("category", &T::category);
    return t;
  }();
  return table;
}
