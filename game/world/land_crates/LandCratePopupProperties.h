#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ui/popups/UIPopupProperties.h"
#include "ui/rewards/RewardViewModel.h"

// What the land crate popup is shown with: everything the crate offers for
// an advert, and what taking the offer does to the crate.
class LandCratePopupProperties : public UIPopupProperties {
  UI_PROPERTIES(LandCratePopupProperties)
  std::vector<std::pair<std::string, RewardEntry>> rewardedMaterials;
  std::function<void()> onCollect;
};

inline const engine::FieldTable<LandCratePopupProperties>& LandCratePopupProperties::Fields() {
  using T = LandCratePopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Declared("rewardedMaterials").Declared("onCollect");
    return t;
  }();
  return table;
}
