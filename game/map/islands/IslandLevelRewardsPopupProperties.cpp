/*
 * Registers the popup's three own properties by name on top of the inherited ones, in a table
 * built on first use.
 */
#include "game/map/islands/IslandLevelRewardsPopupProperties.h"

const engine::FieldTable<IslandLevelRewardsPopupProperties>& IslandLevelRewardsPopupProperties::Fields() {
  using T = IslandLevelRewardsPopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Declared("freeRewards");
    t.Declared("paidRewards");
    t.Declared("collectImmediatelyWorldId");
    return t;
  }();
  return table;
}
