/*
 * Lets a single float drive one side of a text's margin. Each setter gets the text through Text()
 * and passes it to SetSide with the vector member for its side.
 */
#include "ui/widgets/TMPMargin.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

const engine::FieldTable<TMPMargin>& TMPMargin::Fields() {
  using T = TMPMargin;
  // Registered without the "Set" prefix, so lookups by name must use the short form.
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Method("MarginLeft", &T::SetMarginLeft)
                                                 .Method("MarginTop", &T::SetMarginTop)
                                                 .Method("MarginRight", &T::SetMarginRight)
                                                 .Method("MarginBottom", &T::SetMarginBottom);
  return table;
}

ui::Text* TMPMargin::Text() {
  // While no text is found the reference stays empty, so each later call searches again.
  if (!text_) text_ = gameObject()->GetComponent<ui::Text>();
  return text_.get();
}

namespace {

// One side of the text's margin, through its setter so its layout follows.
void SetSide(ui::Text* t, float ui::Vec4::*side, float value) {
  if (!t) return;
  // Reads all four sides and writes them back with one changed: (1, 2, 3, 4) with top set to 10
  // becomes (1, 10, 3, 4).
  ui::Vec4 margin = t->margin();
  margin.*side = value;
  t->SetMargin(margin);
}

}  // namespace

void TMPMargin::SetMarginLeft(float value) { SetSide(Text(), &ui::Vec4::x, value); }

void TMPMargin::SetMarginTop(float value) { SetSide(Text(), &ui::Vec4::y, value); }

void TMPMargin::SetMarginRight(float value) { SetSide(Text(), &ui::Vec4::z, value); }

void TMPMargin::SetMarginBottom(float value) { SetSide(Text(), &ui::Vec4::w, value); }
