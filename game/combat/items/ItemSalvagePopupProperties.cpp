/*
 * Builds the popup's field table once: the base popup's fields plus item, declared by name only.
 */
#include "game/combat/items/ItemSalvagePopupProperties.h"

const engine::FieldTable<ItemSalvagePopupProperties>& ItemSalvagePopupProperties::Fields() {
  using T = ItemSalvagePopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Declared("item");
    return t;
  }();
  return table;
}
