/*
 * Makes the island's id reachable by name through the engine's field table.
 */
#include "game/map/islands/IslandViewController.h"

const engine::FieldTable<IslandViewController>& IslandViewController::Fields() {
  using T = IslandViewController;
  static const engine::FieldTable<T> table = engine::FieldTable<T>().Field("id", &T::id);
  return table;
}
