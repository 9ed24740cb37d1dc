/*
 * Assembles the shop's systems into one feature, building each on the same contexts and handing
 * its ownership over through a unique_ptr. Nothing else happens here; the sequence of Add calls is
 * what sets the order, so a new system has to be placed with its neighbours in mind.
 */
#include "game/shop/shop/ShopSystems.h"

#include <memory>

#include "game/shop/daily_shop/DailyIAPOffers.h"
#include "game/shop/daily_shop/DailyShopSystems.h"
#include "game/shop/repeating_offers/RepeatingOffersSystem.h"
#include "game/shop/rewarded_video/RewardedVideoRefreshSystem.h"
#include "game/shop/shop/InitializeShopProductsSystem.h"
#include "game/shop/shop/PurchaseCurrencyShopProductSystem.h"
#include "game/shop/shop/RefreshFreePurchaseSystem.h"
#include "game/shop/shop/RefreshingShopProductSystem.h"
#include "game/shop/shop/ShopTriggerSystem.h"
#include "game/shop/shop/TimedShopProductTimeSystem.h"

ShopSystems::ShopSystems(Contexts& contexts) {
  Add(std::make_unique<InitializeShopProductsSystem>(contexts));
  // Placed ahead of the countdown, so an entity whose trigger has fired is already marked as a
  // product when the timed products are handled.
  Add(std::make_unique<ShopTriggerSystem>(contexts));
  Add(std::make_unique<TimedShopProductTimeSystem>(contexts));
  Add(std::make_unique<RefreshingShopProductSystem>(contexts));
  Add(std::make_unique<PurchaseCurrencyShopProductSystem>(contexts));
  Add(std::make_unique<PurchaseDailyShopProductSystem>(contexts));
  Add(std::make_unique<RefreshDailyShopSystem>(contexts));
  Add(std::make_unique<RefreshDailyIAPOffersSystem>(contexts));
  Add(std::make_unique<RefreshFreePurchaseSystem>(contexts));
  Add(std::make_unique<RewardedVideoRefreshSystem>(contexts));
  Add(std::make_unique<RepeatingOffersSystem>(contexts));
}
