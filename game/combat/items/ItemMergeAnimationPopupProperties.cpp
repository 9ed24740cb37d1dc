/*
 * Builds the popup's field table once, on first use, extending the base popup's; only upgradedText
 * is tied to a member, the others are declared by name.
 */
#include "game/combat/items/ItemMergeAnimationPopupProperties.h"

const engine::FieldTable<ItemMergeAnimationPopupProperties>& ItemMergeAnimationPopupProperties::Fields() {
  using T = ItemMergeAnimationPopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Declared("oldItemData");
    t.Declared("newItemData");
    t.Declared("selectedItems");
    t.Field("upgradedText", &T::upgradedText);
    return t;
  }();
  return table;
}
