/*
 * Adds the building handle's name to the base popup's table of properties, which is built once on
 * first use.
 */
#include "game/map/map_buildings/MapBuildingInstantPopupProperties.h"

const engine::FieldTable<MapBuildingInstantPopupProperties>& MapBuildingInstantPopupProperties::Fields() {
  using T = MapBuildingInstantPopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Declared("buildingEntity");
    return t;
  }();
  return table;
}
