#pragma once

#include <string>

// Ways into the shop from elsewhere in the game.
namespace ShopExtensions {

// Opens the shop on the category of the currency (the top when the currency
// has none), telling the shop where it was opened from.
void OpenShopPopupByCurrency(const std::string& source, const std::string& currencyId);

}  // namespace ShopExtensions
