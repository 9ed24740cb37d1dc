/*
 * Builds the popup's table once from the base fields, declaring newItems by name without a member
 * pointer.
 */
#include "game/island/building_unlocks/TotemsPopupProperties.h"

const engine::FieldTable<TotemsPopupProperties>& TotemsPopupProperties::Fields() {
  using T = TotemsPopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Declared("newItems");
    return t;
  }();
  return table;
}
