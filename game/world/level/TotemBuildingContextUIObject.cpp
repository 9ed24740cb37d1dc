/*
 * Lets the totem building's widget open the totems popup through a method registered by name.
 */
#include "game/world/level/TotemBuildingContextUIObject.h"

#include "game/island/building_unlocks/TotemsPopupProperties.h"
#include "ui/registry/UIViews.h"

const engine::FieldTable<TotemBuildingContextUIObject>& TotemBuildingContextUIObject::Fields() {
  using T = TotemBuildingContextUIObject;
  // Built at the first call and kept; it extends the base class's table, so the inherited fields
  // stay available.
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(WorldBuildingContextUIObject::Fields())
                                                 .Method("OpenTotemsPopup", &T::OpenTotemsPopup);
  return table;
}

void TotemBuildingContextUIObject::OpenTotemsPopup() { UIViews::Popup::Totems.Show(); }
