/*
 * Adds the event id to the base popup's fields in a table that is built once, on the first call,
 * and then shared.
 */
#include "game/events/in_game_events/InGameEventEndPopupProperties.h"

const engine::FieldTable<InGameEventEndPopupProperties>& InGameEventEndPopupProperties::Fields() {
  using T = InGameEventEndPopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Field("eventId", &T::eventId);
    return t;
  }();
  return table;
}
