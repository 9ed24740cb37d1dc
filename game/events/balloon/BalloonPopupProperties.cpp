/*
 * Builds the popup's property table from the base popup's entries and declares balloonEntity by
 * name.
 */
#include "game/events/balloon/BalloonPopupProperties.h"

const engine::FieldTable<BalloonPopupProperties>& BalloonPopupProperties::Fields() {
  using T = BalloonPopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Declared("balloonEntity");
    return t;
  }();
  return table;
}
