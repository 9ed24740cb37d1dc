#pragma once

#include <functional>
#include <string>

#include "game/core/currencies/CurrencyExtensions.h"

// The one rule for a diamond price inside a feature (a second chest, a
// continue, an extra ball ...): too few diamonds open the diamond shop and
// spend nothing; otherwise the player confirms in the shop confirmation
// (unless confirmations are turned off), the diamonds are spent with their
// analytics record and `onBought` runs. A price of 0 or less buys at once.
namespace DiamondPurchase {

inline constexpr const char* kCurrency = "diamond";

struct Row {
  double price = 0;
  // Where the shop says it was opened from when the price is out of reach.
  std::string shopSource;
  // The localisation term the confirmation describes the purchase with.
  std::string descriptionTerm;
  // The spend's analytics record (type, item id).
  CurrencyEventData spend;
};

enum class Outcome { ShopOpened, Confirming, Bought };

// The diamonds are checked again when the player confirms, since they may
// have been spent while the confirmation was open.
Outcome Buy(const Row& row, std::function<void()> onBought);

}  // namespace DiamondPurchase
