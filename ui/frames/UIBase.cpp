/*
 * Registers a frame's id for lookup by name, after the inherited fields.
 */
#include "ui/frames/UIBase.h"

const engine::FieldTable<UIBase>& UIBase::Fields() {
  static const engine::FieldTable<UIBase> table =
      engine::FieldTable<UIBase>().Inherit(AViewModel::Fields()).Field("id", &UIBase::id);
  return table;
}
