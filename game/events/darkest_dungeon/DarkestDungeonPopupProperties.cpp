/*
 * Builds, on first use, the tables that list the torch and quit popups' fields by name.
 */
#include "game/events/darkest_dungeon/DarkestDungeonQuitPopupProperties.h"
#include "game/events/darkest_dungeon/DarkestDungeonTorchPopupProperties.h"

const engine::FieldTable<DarkestDungeonTorchPopupProperties>& DarkestDungeonTorchPopupProperties::Fields() {
  using T = DarkestDungeonTorchPopupProperties;
  static const PropertiesTable<T> table = [] {
    // Starting from the base popup's table keeps the inherited fields reachable beside the new
    // one.
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Field("leaveButtonVisible", &T::leaveButtonVisible);
    return t;
  }();
  return table;
}

const engine::FieldTable<DarkestDungeonQuitPopupProperties>& DarkestDungeonQuitPopupProperties::Fields() {
  using T = DarkestDungeonQuitPopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Field("isQuit", &T::isQuit);
    return t;
  }();
  return table;
}
