/*
 * Hands the shop's view models, popups and their helper components to the engine's type registry,
 * each under a string name. The work is one straight run of Register calls in a single function,
 * with no conditions and no state kept here. A class is named as a template argument, so its
 * declaration has to be reached through the includes above before it can be listed.
 */
#include "game/shop/daily_rewards/DailyRewardChestViewModel.h"
#include "game/shop/daily_rewards/DailyRewardViewModel.h"
#include "game/shop/daily_rewards/DailyRewardsViewModel.h"
#include "game/shop/daily_shop/DailyIAPOffersViewModel.h"
#include "game/shop/daily_shop/DailyShopViewModel.h"
#include "game/shop/funds/FundViewModel.h"
#include "game/shop/island_pass/IslandPassViewModel.h"
#include "game/shop/item_chests/ItemChestViewModel.h"
#include "game/shop/pirate_offers/PirateShipViews.h"
#include "game/shop/reward_progression/DynamicTargetViewModel.h"
#include "game/shop/reward_progression/RewardProgressionViewModel.h"
#include "game/shop/season_pass/SeasonPassViewModel.h"
#include "game/shop/shop/CurrencyShopProductViewModel.h"
#include "game/shop/shop/RefreshingShopProductViewModel.h"
#include "game/shop/shop/ShopCategoryViewModel.h"
#include "game/shop/shop/ShopPackNavigation.h"
#include "game/shop/shop/ShopProductViewModel.h"
#include "game/shop/shop/TimedShopProductViewModel.h"
#include "game/shop/store/AirdropIAPViewModel.h"
#include "game/shop/store/IAPViewModel.h"
#include "platform/engine/TypeRegistry.h"
#include "screens/ScreenTypes.h"
#include "screens/popups/FeaturePopups.h"
#include "screens/shop/AfterAdsPopup.h"
#include "screens/shop/AirdropPopup.h"
#include "screens/shop/ChainOfferElementController.h"
#include "screens/shop/ChainOffersPopup.h"
#include "screens/shop/FlashOfferPopup.h"
#include "screens/shop/FundPopups.h"
#include "screens/shop/OfferPopup.h"
#include "screens/shop/OfferPopupTheme.h"
#include "screens/shop/PirateOfferPopup.h"
#include "screens/shop/SeasonPassPopup.h"
#include "screens/shop/ShopPopup.h"
#include "screens/shop/ShopPurchasingPopup.h"

// The name is a plain literal beside the class, and nothing ties the two together: after a class
// is renamed the compiler accepts the old string without a word. Here each string equals its
// class's name, so a new entry should keep to that and use a name not yet in the list.
void RegisterShopTypes(engine::TypeRegistry& registry) {
  // ShopPopup::FocusOnCategory looks for this component on the children of the scrolled content; a
  // child without it is not counted as a row.
  registry.Register<ShopCategoryViewModel>("ShopCategoryViewModel");
  registry.Register<ShopProductViewModel>("ShopProductViewModel");
  registry.Register<TimedShopProductViewModel>("TimedShopProductViewModel");
  registry.Register<RefreshingShopProductViewModel>("RefreshingShopProductViewModel");
  registry.Register<CurrencyShopProductViewModel>("CurrencyShopProductViewModel");
  registry.Register<IAPViewModel>("IAPViewModel");
  registry.Register<AirdropIAPViewModel>("AirdropIAPViewModel");
  registry.Register<DailyShopViewModel>("DailyShopViewModel");
  // No header above bears this class's name; it arrives through another include, so a header that
  // seems to serve one class may be needed for several entries.
  registry.Register<DailyShopProductViewModel>("DailyShopProductViewModel");
  registry.Register<DailyIAPOffersViewModel>("DailyIAPOffersViewModel");
  registry.Register<ItemChestViewModel>("ItemChestViewModel");
  registry.Register<PirateShipViewController>("PirateShipViewController");
  registry.Register<PirateShipContextUIObject>("PirateShipContextUIObject");
  registry.Register<CurrencyShopProductElementViewModel>("CurrencyShopProductElementViewModel");
  registry.Register<ShopPackNavigation>("ShopPackNavigation");
  registry.Register<ShopPopup>("ShopPopup");
  // This popup adds no fields of its own, its table only inherits those of UIPopup<>, yet it is
  // registered like the others.
  registry.Register<ShopPurchasingPopup>("ShopPurchasingPopup");
  registry.Register<AfterAdsPopup>("AfterAdsPopup");
  registry.Register<OfferPopup>("OfferPopup");
  registry.Register<OfferPopupTheme>("OfferPopupTheme");
  registry.Register<SpecialOffersPopup>("SpecialOffersPopup");
  registry.Register<SkinPacksPopup>("SkinPacksPopup");
  registry.Register<PirateOfferPopup>("PirateOfferPopup");
  registry.Register<FlashOfferPopup>("FlashOfferPopup");
  registry.Register<AirdropPopup>("AirdropPopup");
  registry.Register<ChainOffersPopup>("ChainOffersPopup");
  registry.Register<ChainOfferElementController>("ChainOfferElementController");
  registry.Register<DailyRewardsViewModel>("DailyRewardsViewModel");
  registry.Register<DailyRewardViewModel>("DailyRewardViewModel");
  registry.Register<DailyRewardChestViewModel>("DailyRewardChestViewModel");
  // Three of the four fund types, this one, FundLevelViewModel and FundStageViewModel, have no
  // include of their own name above.
  registry.Register<FundRewardViewModel>("FundRewardViewModel");
  registry.Register<FundViewModel>("FundViewModel");
  registry.Register<FundLevelViewModel>("FundLevelViewModel");
  registry.Register<FundStageViewModel>("FundStageViewModel");
  registry.Register<IslandPassViewModel>("IslandPassViewModel");
  registry.Register<SeasonPassViewModel>("SeasonPassViewModel");
  registry.Register<SeasonPassPopup>("SeasonPassPopup");
  registry.Register<RewardProgressionViewModel>("RewardProgressionViewModel");
  registry.Register<DynamicTargetViewModel>("DynamicTargetViewModel");
  registry.Register<DynamicFlyingObjectTargetViewModel>("DynamicFlyingObjectTargetViewModel");
  // These last three popups also come in through headers named otherwise, so an include should not
  // be dropped because its name is absent from the list.
  registry.Register<DailyRewardPopup>("DailyRewardPopup");
  registry.Register<IslandFundPopup>("IslandFundPopup");
  registry.Register<IslandPassPopup>("IslandPassPopup");
}
