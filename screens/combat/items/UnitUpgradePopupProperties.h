/*
 * Carries one unit's id to the upgrade popup and makes it reachable by name.
 */
#pragma once

#include <string>

#include "ui/popups/UIPopupProperties.h"

// The unit the upgrade popup is about.
class UnitUpgradePopupProperties : public UIPopupProperties {
  UI_PROPERTIES(UnitUpgradePopupProperties)
  std::string id;
};

inline const engine::FieldTable<UnitUpgradePopupProperties>& UnitUpgradePopupProperties::Fields() {
  // The lambda runs once, on first use, and puts the id on top of the base properties' fields.
  static const PropertiesTable<UnitUpgradePopupProperties> table = [] {
    PropertiesTable<UnitUpgradePopupProperties> t(UIPopupProperties::Fields());
    t.Field("id", &UnitUpgradePopupProperties::id);
    return t;
  }();
  return table;
}
