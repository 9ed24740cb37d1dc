/*
 * Zeroes both corner offsets on each enable, putting the rectangle's edges on its anchors; an
 * object without a RectTransform is left alone.
 */
#include "ui/widgets/FitRectTransform.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

const engine::FieldTable<FitRectTransform>& FitRectTransform::Fields() {
  static const engine::FieldTable<FitRectTransform> table;
  return table;
}

void FitRectTransform::OnEnable() {
  if (ui::RectTransform* rt = ui::RectTransform::Of(*gameObject())) {
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
  }
}
