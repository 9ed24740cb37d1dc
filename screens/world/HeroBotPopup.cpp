/*
 * Adds no fields of its own; its table only takes over the popup base's fields.
 */
#include "screens/world/HeroBotPopup.h"

const engine::FieldTable<HeroBotPopup>& HeroBotPopup::Fields() {
  static const engine::FieldTable<HeroBotPopup> table =
      engine::FieldTable<HeroBotPopup>().Inherit(UIPopup<UIPopupProperties>::Fields());
  return table;
}
