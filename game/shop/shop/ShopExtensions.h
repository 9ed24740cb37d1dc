#pragma once

#include <string>

// Ways into the shop from elsewhere in the game.
namespace ShopExtensions {

// Opens the shop on the category of the currency (the top when the currency
// has none), telling the shop where it was opened from.
void OpenShopPopupByCurrency(const std::string& source, const std::string& currencyId);
// Advances the timed shop products by the seconds spent away. Only their
// remaining time moves until the timed offers refresh themselves.
void AddOfflineTime(double seconds);

}  // namespace ShopExtensions
