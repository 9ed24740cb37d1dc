/*
 * Writes one anchored coordinate and passes the other back as just read, since the setter takes
 * both; without a rectangle from Rect() the call does nothing.
 */
#include "ui/overlays/PositionRectTransform.h"

const engine::FieldTable<PositionRectTransform>& PositionRectTransform::Fields() {
  using T = PositionRectTransform;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Method("PositionX", &T::PositionX).Method("PositionY", &T::PositionY);
  return table;
}

void PositionRectTransform::PositionX(float x) {
  if (ui::RectTransform* rt = Rect()) rt->SetAnchoredPosition({x, rt->anchoredPosition().y});
}

void PositionRectTransform::PositionY(float y) {
  if (ui::RectTransform* rt = Rect()) rt->SetAnchoredPosition({rt->anchoredPosition().x, y});
}
