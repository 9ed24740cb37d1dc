/*
 * Adds eventId to the fields inherited from UIPopupProperties, in a table built once on first use.
 */
#include "game/events/mini_games/MiniGamePopupProperties.h"

const engine::FieldTable<MiniGamePopupProperties>& MiniGamePopupProperties::Fields() {
  using T = MiniGamePopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Field("eventId", &T::eventId);
    return t;
  }();
  return table;
}
