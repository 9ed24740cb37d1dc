/*
 * Builds the popup's field table once, on first use, from the base popup's fields plus level and
 * rewards.
 */
#include "game/events/in_game_events/InGameEventLevelUpPopupProperties.h"

const engine::FieldTable<InGameEventLevelUpPopupProperties>& InGameEventLevelUpPopupProperties::Fields() {
  using T = InGameEventLevelUpPopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Field("level", &T::level);
    t.Declared("rewards");
    return t;
  }();
  return table;
}
