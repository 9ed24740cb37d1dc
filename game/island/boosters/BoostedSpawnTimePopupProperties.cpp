/*
 * Adds `isEnded` to the inherited popup fields, in a table built once on the first call and shared
 * afterwards.
 */
#include "game/island/boosters/BoostedSpawnTimePopupProperties.h"

const engine::FieldTable<BoostedSpawnTimePopupProperties>& BoostedSpawnTimePopupProperties::Fields() {
  using T = BoostedSpawnTimePopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Field("isEnded", &T::isEnded);
    return t;
  }();
  return table;
}
