/*
 * Writes one component of the size delta and passes the other back as just read, since the setter
 * takes both; without a rectangle the call does nothing.
 */
#include "ui/overlays/ResizeRectTransform.h"

const engine::FieldTable<ResizeRectTransform>& ResizeRectTransform::Fields() {
  using T = ResizeRectTransform;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Method("ResizeX", &T::ResizeX).Method("ResizeY", &T::ResizeY);
  return table;
}

void ResizeRectTransform::ResizeX(float width) {
  if (ui::RectTransform* rt = Rect()) rt->SetSizeDelta({width, rt->sizeDelta().y});
}

void ResizeRectTransform::ResizeY(float height) {
  if (ui::RectTransform* rt = Rect()) rt->SetSizeDelta({rt->sizeDelta().x, height});
}
