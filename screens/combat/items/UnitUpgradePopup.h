#pragma once

#include "screens/combat/items/UnitUpgradePopupProperties.h"
#include "ui/frames/UIPopup.h"

// Compiled once, in UnitUpgradePopup.cpp.
extern template class UIFrame<UnitUpgradePopupProperties>;
extern template class UIPopup<UnitUpgradePopupProperties>;

// A frame about one unit; its views read the unit's id from the properties.
class UnitUpgradePopup final : public UIPopup<UnitUpgradePopupProperties> {
  ENGINE_REFLECT(UnitUpgradePopup)
};
