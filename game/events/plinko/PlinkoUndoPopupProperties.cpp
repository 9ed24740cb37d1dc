/*
 * Builds the undo popup's field table once, from the base popup's fields plus the declared
 * "onUndo".
 */
#include "game/events/plinko/PlinkoUndoPopupProperties.h"

const engine::FieldTable<PlinkoUndoPopupProperties>& PlinkoUndoPopupProperties::Fields() {
  using T = PlinkoUndoPopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Declared("onUndo");
    return t;
  }();
  return table;
}
