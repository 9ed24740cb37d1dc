/*
 * Gives panel priorities their text names and builds the panel property table, through which a
 * stored "Top" becomes 1.
 */
#include "ui/panels/UIPanelProperties.h"

const engine::EnumInfo& UIPanelPriorityNames() {
  // These numbers must match UIPanelPriority's values.
  static const engine::EnumInfo info{"UIPanelPriority", {{"Default", 0}, {"Top", 1}}};
  return info;
}

const engine::FieldTable<UIPanelProperties>& UIPanelProperties::Fields() {
  static const PropertiesTable<UIPanelProperties> table = [] {
    PropertiesTable<UIPanelProperties> t;
    t.Field("priority", &UIPanelProperties::priority, &UIPanelPriorityNames());
    return t;
  }();
  return table;
}
