/*
 * Builds the popup's field table once, on top of the base popup's; only disableButtons is tied to
 * its member, the others are declared by name.
 */
#include "game/combat/items/ItemPopupProperties.h"

#include "generated/MetaEntity.h"

const engine::FieldTable<ItemPopupProperties>& ItemPopupProperties::Fields() {
  using T = ItemPopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Declared("entity");
    t.Declared("itemInfo");
    t.Field("disableButtons", &T::disableButtons);
    t.Declared("purchaseData");
    t.Declared("itemTabs");
    return t;
  }();
  return table;
}
