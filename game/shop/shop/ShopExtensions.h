#pragma once

#include <functional>
#include <string>

class ShopConfirmationPopupProperties;

// Ways into the shop from elsewhere in the game.
namespace ShopExtensions {

// Opens the shop on the category of the currency (the top when the currency
// has none), telling the shop where it was opened from.
void OpenShopPopupByCurrency(const std::string& source, const std::string& currencyId);
// Advances the timed shop products by the seconds spent away. Only their
// remaining time moves until the timed offers refresh themselves.
void AddOfflineTime(double seconds);
// Buys at once when the player turned purchase confirmations off; else asks
// first with the shop confirmation that `describe` fills in, and buys on yes.
void ConfirmPurchase(const std::function<void(ShopConfirmationPopupProperties&)>& describe,
                     std::function<void()> purchase);

}  // namespace ShopExtensions
