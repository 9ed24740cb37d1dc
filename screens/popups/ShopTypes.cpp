/*
 * Registers the shop's view models, controllers and popups with the engine's type registry,
 * together with those of the daily rewards, funds, island pass and pirate ship. It is a single
 * flat list with no conditions, run against the registry the caller passes in.
 */
#include "game/shop/daily_rewards/DailyRewardChestViewModel.h"
#include "game/shop/daily_rewards/DailyRewardViewModel.h"
#include "game/shop/daily_rewards/DailyRewardsViewModel.h"
#include "game/shop/daily_shop/DailyShopViewModel.h"
#include "game/shop/funds/FundViewModel.h"
#include "game/shop/island_pass/IslandPassViewModel.h"
#include "game/shop/item_chests/ItemChestViewModel.h"
#include "game/shop/pirate_offers/PirateShipViews.h"
#include "game/shop/shop/CurrencyShopProductViewModel.h"
#include "game/shop/shop/ShopCategoryViewModel.h"
#include "game/shop/shop/ShopPackNavigation.h"
#include "game/shop/shop/ShopProductViewModel.h"
#include "game/shop/shop/TimedShopProductViewModel.h"
#include "game/shop/store/AirdropIAPViewModel.h"
#include "game/shop/store/IAPViewModel.h"
#include "platform/engine/TypeRegistry.h"
#include "screens/ScreenTypes.h"
#include "screens/popups/AfterAdsPopup.h"
#include "screens/popups/FeaturePopups.h"
#include "screens/popups/ShopPopup.h"
#include "screens/popups/ShopPurchasingPopup.h"

// Nothing is created here; the function only ties names to types. A new shop class that has to be
// found by name needs its own entry, along with the include that defines it.
void RegisterShopTypes(engine::TypeRegistry& registry) {
  // The compiler checks the template argument but not the string. Each string repeats its class
  // name exactly, so renaming a class leaves the old text behind unless it is changed by hand, and
  // lookups by name depend on that text.
  registry.Register<ShopCategoryViewModel>("ShopCategoryViewModel");
  registry.Register<ShopProductViewModel>("ShopProductViewModel");
  registry.Register<TimedShopProductViewModel>("TimedShopProductViewModel");
  registry.Register<CurrencyShopProductViewModel>("CurrencyShopProductViewModel");
  registry.Register<IAPViewModel>("IAPViewModel");
  registry.Register<AirdropIAPViewModel>("AirdropIAPViewModel");
  registry.Register<DailyShopViewModel>("DailyShopViewModel");
  registry.Register<DailyShopProductViewModel>("DailyShopProductViewModel");
  registry.Register<ItemChestViewModel>("ItemChestViewModel");
  registry.Register<PirateShipViewController>("PirateShipViewController");
  registry.Register<PirateShipContextUIObject>("PirateShipContextUIObject");
  registry.Register<CurrencyShopProductElementViewModel>("CurrencyShopProductElementViewModel");
  registry.Register<ShopPackNavigation>("ShopPackNavigation");
  // Popups go through the same call as the view models; no separate registration is made for them
  // here.
  registry.Register<ShopPopup>("ShopPopup");
  registry.Register<ShopPurchasingPopup>("ShopPurchasingPopup");
  registry.Register<AfterAdsPopup>("AfterAdsPopup");
  registry.Register<DailyRewardsViewModel>("DailyRewardsViewModel");
  registry.Register<DailyRewardViewModel>("DailyRewardViewModel");
  registry.Register<DailyRewardChestViewModel>("DailyRewardChestViewModel");
  registry.Register<FundRewardViewModel>("FundRewardViewModel");
  registry.Register<FundViewModel>("FundViewModel");
  registry.Register<IslandPassViewModel>("IslandPassViewModel");
  registry.Register<DailyRewardPopup>("DailyRewardPopup");
}
