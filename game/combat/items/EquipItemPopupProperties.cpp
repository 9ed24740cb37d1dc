/*
 * Builds the popup's field table once, on first use, from the base popup's fields plus its own
 * two.
 */
#include "game/combat/items/EquipItemPopupProperties.h"

const engine::FieldTable<EquipItemPopupProperties>& EquipItemPopupProperties::Fields() {
  using T = EquipItemPopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Field("type", &T::type);
    t.Field("slotIndex", &T::slotIndex);
    return t;
  }();
  return table;
}
