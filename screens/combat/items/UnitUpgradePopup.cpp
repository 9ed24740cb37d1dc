/*
 * Compiles the frame and popup templates for the unit upgrade properties and adds no fields to the
 * inherited table.
 */
#include "screens/combat/items/UnitUpgradePopup.h"

template class UIFrame<UnitUpgradePopupProperties>;
template class UIPopup<UnitUpgradePopupProperties>;

const engine::FieldTable<UnitUpgradePopup>& UnitUpgradePopup::Fields() {
  static const engine::FieldTable<UnitUpgradePopup> table =
      engine::FieldTable<UnitUpgradePopup>().Inherit(UIPopup<UnitUpgradePopupProperties>::Fields());
  return table;
}
