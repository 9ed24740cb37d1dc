#pragma once

#include "ui/frames/UIPopup.h"

// Refills come from the energy view model in its template; the popup adds no code.
class EnergyPopup final : public UIPopup<> {
  ENGINE_REFLECT(EnergyPopup)
};

inline const engine::FieldTable<EnergyPopup>& EnergyPopup::Fields() {
  static const engine::FieldTable<EnergyPopup> table = engine::FieldTable<EnergyPopup>().Inherit(UIPopup<>::Fields());
  return table;
}
