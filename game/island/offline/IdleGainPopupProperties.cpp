/*
 * Builds, once, the field table that adds the materials list to the base popup's fields.
 */
#include "game/island/offline/IdleGainPopupProperties.h"

const engine::FieldTable<IdleGainPopupProperties>& IdleGainPopupProperties::Fields() {
  using T = IdleGainPopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Declared("materials");
    return t;
  }();
  return table;
}
