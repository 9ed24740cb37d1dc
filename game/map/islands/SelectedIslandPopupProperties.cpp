/*
 * Builds the popup's field table once, on first use: the base popup's fields, then the tapped
 * island's entity.
 */
#include "game/map/islands/SelectedIslandPopupProperties.h"

#include "generated/GameEntity.h"

const engine::FieldTable<SelectedIslandPopupProperties>& SelectedIslandPopupProperties::Fields() {
  using T = SelectedIslandPopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Declared("entity");
    return t;
  }();
  return table;
}
