/*
 * Builds once, on the first call, a field table that extends the UIPopupProperties one with
 * "result".
 */
#include "game/combat/items/MergeAllAnimationPopupProperties.h"

const engine::FieldTable<MergeAllAnimationPopupProperties>& MergeAllAnimationPopupProperties::Fields() {
  using T = MergeAllAnimationPopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Declared("result");
    return t;
  }();
  return table;
}
