/*
 * Builds the field table of the collect event popups once, on first use, by adding eventEntity to
 * the base fields.
 */
#include "game/events/collect_event/CollectEventPopupProperties.h"

const engine::FieldTable<CollectEventPopupProperties>& CollectEventPopupProperties::Fields() {
  using T = CollectEventPopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Declared("eventEntity");
    return t;
  }();
  return table;
}
