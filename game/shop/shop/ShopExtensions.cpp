#include "game/shop/shop/ShopExtensions.h"

#include <utility>

#include "ecs/Contexts.h"
#include "game/core/config/ConfigManager.h"
#include "game/shop/shop/ShopConfirmationPopupProperties.h"
#include "game/shop/shop/ShopPopupProperties.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/game/core/currencies/currencies.ecs.h"
#include "generated/game/core/player_level/player_level.ecs.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "platform/entities/Group.h"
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

void AddOfflineTime(double seconds) {
  MetaContext& meta = Contexts::sharedInstance().meta();
  for (MetaEntity* product : meta.GetGroup(MetaMatcher::TimedShopProduct()).GetEntities<MetaEntity>())
    product->timedShopProduct().remainingTime -= seconds;
}

void ConfirmPurchase(const std::function<void(ShopConfirmationPopupProperties&)>& describe,
                     std::function<void()> purchase) {
  MetaContext& meta = Contexts::sharedInstance().meta();
  if (meta.hasStats() && meta.stats().data.disableConfirmationPopup) {
    purchase();
    return;
  }
  UIViews::Popup::ShopConfirmation.Show([&](ShopConfirmationPopupProperties& confirmation) {
    describe(confirmation);
    confirmation.purchase = std::move(purchase);
  });
}

}  // namespace ShopExtensions
