/*
 * Builds each mask's field table once, on first use; showMaskGraphic is bound to its accessors, so
 * table writes reach SetSetting.
 */
#include "platform/ui/Mask.h"

namespace ui {

const engine::FieldTable<Mask>& Mask::Fields() {
  static const engine::FieldTable<Mask> table =
      engine::FieldTable<Mask>().Property("showMaskGraphic", &Mask::showMaskGraphic, &Mask::SetShowMaskGraphic);
  return table;
}

const engine::FieldTable<RectMask2D>& RectMask2D::Fields() {
  static const engine::FieldTable<RectMask2D> table;
  return table;
}

}  // namespace ui
