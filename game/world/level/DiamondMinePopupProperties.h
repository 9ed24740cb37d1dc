#pragma once

#include <string>
#include <utility>

#include "ui/popups/UIPopupProperties.h"
#include "ui/rewards/RewardViewModel.h"

// What the diamond mine popup is shown with: the currency won and its
// reward entry.
class DiamondMinePopupProperties : public UIPopupProperties {
  UI_PROPERTIES(DiamondMinePopupProperties)
  std::pair<std::string, RewardEntry> reward;
};

inline const engine::FieldTable<DiamondMinePopupProperties>& DiamondMinePopupProperties::Fields() {
  using T = DiamondMinePopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Declared("reward");
    return t;
  }();
  return table;
}
