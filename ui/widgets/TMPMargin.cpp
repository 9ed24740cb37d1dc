#include "ui/widgets/TMPMargin.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

const engine::FieldTable<TMPMargin>& TMPMargin::Fields() {
  using T = TMPMargin;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Method("MarginLeft", &T::SetMarginLeft)
                                                 .Method("MarginTop", &T::SetMarginTop)
                                                 .Method("MarginRight", &T::SetMarginRight)
                                                 .Method("MarginBottom", &T::SetMarginBottom);
  return table;
}

ui::Text* TMPMargin::Text() {
  if (!text_) text_ = gameObject()->GetComponent<ui::Text>();
  return text_.get();
}

void TMPMargin::SetMarginLeft(float value) {
  if (ui::Text* t = Text()) t->margin.x = value;
}

void TMPMargin::SetMarginTop(float value) {
  if (ui::Text* t = Text()) t->margin.y = value;
}

void TMPMargin::SetMarginRight(float value) {
  if (ui::Text* t = Text()) t->margin.z = value;
}

void TMPMargin::SetMarginBottom(float value) {
  if (ui::Text* t = Text()) t->margin.w = value;
}
