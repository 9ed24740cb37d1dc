#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ui/popups/UIPopupProperties.h"
#include "ui/rewards/RewardViewModel.h"

// What the sea crate popup is shown with: what the crate already put into
// the warehouse, and what it offers on top for an advert.
class SeaCratePopupProperties : public UIPopupProperties {
  UI_PROPERTIES(SeaCratePopupProperties)
  std::vector<std::pair<std::string, RewardEntry>> materials;
  std::vector<std::pair<std::string, RewardEntry>> rewardedMaterials;
};

inline const engine::FieldTable<SeaCratePopupProperties>& SeaCratePopupProperties::Fields() {
  using T = SeaCratePopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Declared("materials").Declared("rewardedMaterials");
    return t;
  }();
  return table;
}
