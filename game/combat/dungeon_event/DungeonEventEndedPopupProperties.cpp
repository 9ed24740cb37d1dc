/*
 * Builds the ended popup's property table once: the base popup's fields, eventEntity declared by
 * name, and automaticallyOpened bound to its member.
 */
#include "game/combat/dungeon_event/DungeonEventEndedPopupProperties.h"

const engine::FieldTable<DungeonEventEndedPopupProperties>& DungeonEventEndedPopupProperties::Fields() {
  using T = DungeonEventEndedPopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Declared("eventEntity");
    t.Field("automaticallyOpened", &T::automaticallyOpened);
    return t;
  }();
  return table;
}
