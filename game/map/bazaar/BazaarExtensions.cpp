/*
 * Holds the steps the bazaar's views and systems share: looking up a slot's price, presenting
 * granted rewards and turning a tap on an offer into a purchase request. A request spends nothing
 * here. It ends as a component on the bazaar's entity, which PurchaseBazaarProductSystem picks up,
 * checks again and carries out.
 */
#include "game/map/bazaar/BazaarExtensions.h"

#include <utility>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "game/shop/shop/ShopConfirmationPopupProperties.h"
#include "game/shop/shop/ShopExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/map/bazaar/bazaar.ecs.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/popups/RewardPopupProperties.h"
#include "ui/registry/UIViews.h"

namespace BazaarExtensions {

// Callers test for a price below 0 to detect a slot that is not for sale, so a configured cost of
// 0 still passes as a valid price.
double GetPrice(int32_t index) {
  ConfigContext& config = Contexts::sharedInstance().config();
  if (!config.hasBazaarConfig()) return -1;
  const auto& products = config.bazaarConfig().products;
  const auto found = products.find(index);
  return found != products.end() ? found->second.cost : -1;
}

void ShowRewards(const RewardHelper::RewardData& rewards, const std::string& chestVisual) {
  if (!RewardHelper::HasAnyReward(rewards)) return;
  FlyingObjectHelper::CreateFlyingObjects(rewards);
  // The callback borrows both arguments by reference, so it may run only while the caller's
  // objects live; for a temporary string that is the length of this call.
  UIViews::Popup::Reward.Show([&rewards, &chestVisual](RewardPopupProperties& properties) {
    properties.currencies = rewards.currencies;
    properties.items = rewards.items;
    properties.materials = rewards.materials;
    properties.autoOpen = true;
    properties.chestVisual = chestVisual;
  });
}

void RequestPurchase(MetaContext& meta, int32_t index) {
  const double price = GetPrice(index);
  if (!meta.hasBazaarMapBuilding() || price < 0) return;
  const auto& offers = meta.bazaarMapBuilding().products;
  if (index < 0 || static_cast<size_t>(index) >= offers.size()) return;
  // No request is kept when the shop opens, so the player has to choose the offer again after
  // buying diamonds.
  if (!CurrencyExtensions::CanAfford(meta, kCurrency, price)) {
    ShopExtensions::OpenShopPopupByCurrency("bazaar", kCurrency);
    return;
  }
  // The offer is copied because the dialog's callback captures it, and a refresh may replace the
  // list it came from.
  const BazaarMapBuildingComponent_Data offer = offers[static_cast<size_t>(index)];
  // Only the index is captured, and the context is fetched anew, since the record may have gone by
  // the time the player confirms.
  auto purchase = [index] {
    MetaContext& current = Contexts::sharedInstance().meta();
    if (current.hasBazaarMapBuilding()) current.bazaarMapBuildingEntity()->ReplacePurchaseBazaarProduct(index);
  };
  ShopExtensions::ConfirmPurchase(
      [offer, price](ShopConfirmationPopupProperties& properties) {
        ConfigEntity* config = ConfigManager::GetConfig(offer.id);
        properties.name = config != nullptr && config->hasInfo() ? config->info().name : offer.id;
        auto cell = std::make_shared<RewardViewModel_RewardData>();
        cell->amount = offer.amount;
        cell->rarity = offer.rarity;
        cell->HasRarity = offer.type == BazaarMapBuildingComponent_Data::Type::Item;
        properties.rewards = {{offer.id, cell}};
        properties.costCurrency = kCurrency;
        properties.costAmount = price;
      },
      purchase);
}

}  // namespace BazaarExtensions
