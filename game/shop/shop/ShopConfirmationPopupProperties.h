#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Sprites.h"
#include "ui/popups/UIPopupProperties.h"
#include "ui/rewards/RewardViewModel.h"

// What the shop confirmation popup asks about: what is bought, for how much,
// and the purchase it runs when confirmed.
class ShopConfirmationPopupProperties : public UIPopupProperties {
  UI_PROPERTIES(ShopConfirmationPopupProperties)
  // A price that may change while the popup is open: the currency and the
  // amount; an amount of 0 means there is nothing left to buy.
  using DynamicCost = std::function<std::pair<std::string, double>()>;

  std::string name;
  std::vector<std::pair<std::string, RewardEntry>> rewards;
  engine::SpritePtr sprite;
  int32_t amount = 0;
  std::string costCurrency;
  double costAmount = 0;
  std::function<void()> purchase;
  // Says what is bought when there is no reward to list.
  std::string description;
  // Replaces the fixed price when set.
  DynamicCost dynamicCost;
};
