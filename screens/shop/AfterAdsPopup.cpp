/*
 * Decides just before appearing whether the player may be offered the shop, and opens it on
 * request.
 */
#include "screens/shop/AfterAdsPopup.h"

#include "ecs/Contexts.h"
#include "generated/ConfigContext.h"
#include "generated/MetaContext.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "screens/shop/ShopPopup.h"

const engine::FieldTable<AfterAdsPopup>& AfterAdsPopup::Fields() {
  using T = AfterAdsPopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<>::Fields())
                                                 .Property("CanShowShop", &T::CanShowShop)
                                                 .Method("OpenShop", &T::OpenShop);
  return table;
}

void AfterAdsPopup::OnBeforeAppear() {
  Contexts& contexts = Contexts::sharedInstance();
  // A player without a level component counts as level 0.
  const int32_t level = contexts.meta().hasPlayerLevel() ? contexts.meta().playerLevel().currentLevel : 0;
  // Without a shop config the offer stays off at any level. Reaching the unlock level is enough:
  // with unlockLevel 5, level 4 gives false and level 5 true.
  canShowShop_ = contexts.config().hasShopConfig() && level >= contexts.config().shopConfig().unlockLevel;
  OnPropertyChanged("CanShowShop");
}

void AfterAdsPopup::OpenShop() {
  ShopPopup::Open();
  Close();
}
