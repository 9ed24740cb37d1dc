#pragma once

#include "ui/popups/UIPopupProperties.h"

// What the map diamond chest popup is shown with: the diamonds the chest
// already gave.
class MapDiamondChestPopupProperties : public UIPopupProperties {
  UI_PROPERTIES(MapDiamondChestPopupProperties)
  double amount = 0;
};

inline const engine::FieldTable<MapDiamondChestPopupProperties>& MapDiamondChestPopupProperties::Fields() {
  using T = MapDiamondChestPopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Field("amount", &T::amount);
    return t;
  }();
  return table;
}
