/*
 * Adds the popup's level to the fields of the base popup, in a table built once on first use.
 */
#include "game/island/building_unlocks/IslandLevelUpPopupProperties.h"

const engine::FieldTable<IslandLevelUpPopupProperties>& IslandLevelUpPopupProperties::Fields() {
  using T = IslandLevelUpPopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Field("level", &T::level);
    return t;
  }();
  return table;
}
