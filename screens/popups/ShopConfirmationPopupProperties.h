#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ui/popups/UIPopupProperties.h"
#include "ui/rewards/RewardViewModel.h"

// What the shop confirmation popup asks about: what is bought, for how much,
// and the purchase it runs when confirmed.
class ShopConfirmationPopupProperties : public UIPopupProperties {
  UI_PROPERTIES(ShopConfirmationPopupProperties)
  std::string name;
  // Says what is bought when there is no reward to list.
  std::string description;
  std::vector<std::pair<std::string, RewardEntry>> rewards;
  std::string costCurrency;
  double costAmount = 0;
  std::function<void()> purchase;
};
