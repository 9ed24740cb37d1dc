#pragma once

#include "ui/frames/UIPopup.h"

// The sea-crate booster popup; its controls come from the sea-crate building
// view models in its template.
class SeaCrateBoosterPopup final : public UIPopup<> {
  ENGINE_REFLECT(SeaCrateBoosterPopup)
};

inline const engine::FieldTable<SeaCrateBoosterPopup>& SeaCrateBoosterPopup::Fields() {
  static const engine::FieldTable<SeaCrateBoosterPopup> table =
      engine::FieldTable<SeaCrateBoosterPopup>().Inherit(UIPopup<>::Fields());
  return table;
}
