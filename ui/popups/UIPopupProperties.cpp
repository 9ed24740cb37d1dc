/*
 * Describes the popup properties and their two enums by name, in tables built once on first use.
 */
#include "ui/popups/UIPopupProperties.h"

const engine::EnumInfo& UIPopupPriorityNames() {
  // Names and numbers are paired by hand and must follow the enum in the header.
  static const engine::EnumInfo info{"UIPopupPriority", {{"Default", 0}, {"Top", 1}}};
  return info;
}

const engine::EnumInfo& PopupPanelTypeNames() {
  static const engine::EnumInfo info{"PopupPanelType", {{"None", 0}, {"Overlay", 1}, {"Override", 2}}};
  return info;
}

const engine::FieldTable<UIPopupProperties>& UIPopupProperties::Fields() {
  using T = UIPopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t;
    t.Field("priority", &T::priority, &UIPopupPriorityNames());
    // Gives only the name, with no member bound to it.
    t.Declared("panelData");
    t.Field("background", &T::background);
    t.Field("closeOnBackgroundClicked", &T::closeOnBackgroundClicked);
    return t;
  }();
  return table;
}
