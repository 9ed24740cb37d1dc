#pragma once

#include <string>
#include <vector>

#include "ui/popups/UIPopupProperties.h"

// What the item merge popup offers: the item types it lists.
class ItemMergePopupProperties : public UIPopupProperties {
  UI_PROPERTIES(ItemMergePopupProperties)
  std::vector<std::string> types;
};

inline const engine::FieldTable<ItemMergePopupProperties>& ItemMergePopupProperties::Fields() {
  static const PropertiesTable<ItemMergePopupProperties> table = [] {
    PropertiesTable<ItemMergePopupProperties> t(UIPopupProperties::Fields());
    t.Declared("types");
    return t;
  }();
  return table;
}
