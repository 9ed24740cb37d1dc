/*
 * Builds once, on first use, a table that adds eventId to the fields inherited from the base popup
 * properties.
 */
#include "game/events/in_game_events/InGameEventTeaserPopupProperties.h"

const engine::FieldTable<InGameEventTeaserPopupProperties>& InGameEventTeaserPopupProperties::Fields() {
  using T = InGameEventTeaserPopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Field("eventId", &T::eventId);
    return t;
  }();
  return table;
}
