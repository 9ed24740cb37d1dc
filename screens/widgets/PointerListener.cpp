/*
 * Raises PointerMove when a pointer goes down, not when it moves, and drops the event data.
 */
#include "screens/widgets/PointerListener.h"

const engine::FieldTable<PointerListener>& PointerListener::Fields() {
  static const engine::FieldTable<PointerListener> table =
      engine::FieldTable<PointerListener>().Event("PointerMove", &PointerListener::PointerMove);
  return table;
}

void PointerListener::OnPointerDown(ui::PointerEventData&) { PointerMove.Invoke(); }
