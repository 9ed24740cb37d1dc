#pragma once

#include "ui/frames/UIPopup.h"

// The golden-bush popup; its controls come from the golden-bush view model
// in its template.
class GoldenBushPopup final : public UIPopup<> {
  ENGINE_REFLECT(GoldenBushPopup)
};

inline const engine::FieldTable<GoldenBushPopup>& GoldenBushPopup::Fields() {
  static const engine::FieldTable<GoldenBushPopup> table =
      engine::FieldTable<GoldenBushPopup>().Inherit(UIPopup<>::Fields());
  return table;
}
