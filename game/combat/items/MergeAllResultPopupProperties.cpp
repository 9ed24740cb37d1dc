/*
 * Extends the UIPopupProperties field table with "result", in a static built on the first call and
 * shared afterwards.
 */
#include "game/combat/items/MergeAllResultPopupProperties.h"

const engine::FieldTable<MergeAllResultPopupProperties>& MergeAllResultPopupProperties::Fields() {
  using T = MergeAllResultPopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Declared("result");
    return t;
  }();
  return table;
}
