#include "game/shop/shop/ShopExtensions.h"

#include "game/core/config/ConfigManager.h"
#include "generated/ConfigEntity.h"
#include "generated/game/core/currencies/currencies.ecs.h"
#include "ui/registry/UIViews.h"

namespace ShopExtensions {

void OpenShopPopupByCurrency(const std::string& source, const std::string& currencyId) {
  const ConfigEntity* currency = ConfigManager::GetConfig(currencyId);
  const std::string category =
      currency != nullptr && currency->hasCurrencyConfig() ? currency->currencyConfig().shopCategory : "";
  UIViews::Popup::Shop.Show([&](ShopPopupProperties& shop) {
    shop.source = source;
    shop.category = category;
  });
}

}  // namespace ShopExtensions
