#pragma once

#include <functional>
#include <string>

#include "core/currencies/CurrencyExtensions.h"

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

// What only some purchases need.
struct Options {
  // The confirmation's title term; empty leaves the popup's own.
  std::string nameTerm;
  // Asked again just before spending: what is bought may have gone while the
  // confirmation was open (an undo whose ball was already taken back). False
  // spends nothing and runs nothing.
  std::function<bool()> available;
};

enum class Outcome { ShopOpened, Confirming, Bought };

// The diamonds are checked again when the player confirms, since they may
// have been spent while the confirmation was open.
Outcome Buy(const Row& row, std::function<void()> onBought, Options options = {});

}  // namespace DiamondPurchase
