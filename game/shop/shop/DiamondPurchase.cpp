/*
 * Sells something for diamonds by way of the shop's confirmation. Buy sorts the purchase by price:
 * nothing to pay goes straight to Spend, too few diamonds open the shop, and the rest waits for
 * the player's answer. Spend checks the conditions again, since that answer may come long after
 * Buy has returned.
 */
#include "game/shop/shop/DiamondPurchase.h"

#include <memory>
#include <utility>

#include "ecs/Contexts.h"
#include "game/shop/shop/ShopConfirmationPopupProperties.h"
#include "game/shop/shop/ShopExtensions.h"
#include "generated/MetaContext.h"
#include "ui/utils/UIHelper.h"

namespace DiamondPurchase {

namespace {

// Spends and runs the purchase; false when what it buys has gone, or (with
// the shop opened) when the diamonds ran short in the meantime.
bool Spend(const Row& row, const std::function<void()>& onBought, const std::function<bool()>& available) {
  MetaContext& meta = Contexts::sharedInstance().meta();
  // Asked before any diamonds move, so a purchase whose object has gone costs nothing.
  if (available && !available()) return false;
  if (row.price > 0) {
    if (!CurrencyExtensions::CanAfford(meta, kCurrency, row.price)) {
      ShopExtensions::OpenShopPopupByCurrency(row.shopSource, kCurrency);
      return false;
    }
    CurrencyExtensions::SpendCurrency(meta, kCurrency, row.price, row.spend);
  }
  if (onBought) onBought();
  return true;
}

}  // namespace

Outcome Buy(const Row& row, std::function<void()> onBought, Options options) {
  MetaContext& meta = Contexts::sharedInstance().meta();
  if (row.price <= 0) {
    Spend(row, onBought, options.available);
    return Outcome::Bought;
  }
  if (!CurrencyExtensions::CanAfford(meta, kCurrency, row.price)) {
    ShopExtensions::OpenShopPopupByCurrency(row.shopSource, kCurrency);
    return Outcome::ShopOpened;
  }
  // Shared with the confirm callback, which may run after Buy has returned, when a plain local
  // would be gone. If the callback runs inside ConfirmPurchase and Spend succeeds, Buy already
  // reports Bought; a popup still waiting leaves this false and gives Confirming.
  auto bought = std::make_shared<bool>(false);
  ShopExtensions::ConfirmPurchase(
      [&row, &options](ShopConfirmationPopupProperties& confirmation) {
        if (!options.nameTerm.empty()) confirmation.name = UIHelper::Translate(options.nameTerm);
        confirmation.description = UIHelper::Translate(row.descriptionTerm);
        confirmation.costCurrency = kCurrency;
        confirmation.costAmount = row.price;
      },
      [row, onBought = std::move(onBought), available = std::move(options.available), bought] {
        *bought = Spend(row, onBought, available);
      });
  return *bought ? Outcome::Bought : Outcome::Confirming;
}

}  // namespace DiamondPurchase
