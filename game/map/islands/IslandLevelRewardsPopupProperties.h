#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ui/popups/UIPopupProperties.h"

// What the island level rewards popup is shown with: the drawn reward ids and,
// for a level completed from the map, the world whose rewards are collected
// there at once.
class IslandLevelRewardsPopupProperties : public UIPopupProperties {
  UI_PROPERTIES(IslandLevelRewardsPopupProperties)
  std::vector<std::string> freeRewards;
  std::vector<std::string> paidRewards;
  std::optional<std::string> collectImmediatelyWorldId;
};
