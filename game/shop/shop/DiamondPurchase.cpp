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

// Spends and runs the purchase; false (with the shop opened) when the
// diamonds ran short in the meantime.
bool Spend(const Row& row, const std::function<void()>& onBought) {
  MetaContext& meta = Contexts::sharedInstance().meta();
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

Outcome Buy(const Row& row, std::function<void()> onBought) {
  MetaContext& meta = Contexts::sharedInstance().meta();
  if (row.price <= 0) {
    Spend(row, onBought);
    return Outcome::Bought;
  }
  if (!CurrencyExtensions::CanAfford(meta, kCurrency, row.price)) {
    ShopExtensions::OpenShopPopupByCurrency(row.shopSource, kCurrency);
    return Outcome::ShopOpened;
  }
  auto bought = std::make_shared<bool>(false);
  ShopExtensions::ConfirmPurchase(
      [&row](ShopConfirmationPopupProperties& confirmation) {
        confirmation.description = UIHelper::Translate(row.descriptionTerm);
        confirmation.costCurrency = kCurrency;
        confirmation.costAmount = row.price;
      },
      [row, onBought = std::move(onBought), bought] { *bought = Spend(row, onBought); });
  return *bought ? Outcome::Bought : Outcome::Confirming;
}

}  // namespace DiamondPurchase
