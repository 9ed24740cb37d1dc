/*
 * Carries out currency purchases, each requested by an entity holding the product, amount, price
 * index and optional seed. Purchase looks up the price, settles how it is paid, runs the content,
 * records the units and shows the rewards. The product's own entity holds the advert and free
 * counters, and it may be absent, in which case only currency can pay. The request is destroyed at
 * the end, after the save.
 */
#include "game/shop/shop/PurchaseCurrencyShopProductSystem.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/services/GameServices.h"
#include "framework/utils/CheckedCast.h"
#include "framework/utils/Dbg.h"
#include "game/shop/shop/ShopExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "save/PurchasedProductsExtensions.h"
#include "save/SaveService.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"
#include "ui/popups/RewardPopupProperties.h"
#include "ui/utils/UIHelper.h"

PurchaseCurrencyShopProductSystem::PurchaseCurrencyShopProductSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta().CreateCollector(MetaMatcher::PurchaseCurrencyShopProduct())),
      contexts_(contexts) {}

void PurchaseCurrencyShopProductSystem::Execute(std::span<MetaEntity* const> entities) {
  for (MetaEntity* request : entities) Purchase(*request);
}

void PurchaseCurrencyShopProductSystem::Purchase(MetaEntity& request) {
  // Copied from the request, so the order does not depend on the component while the content
  // functions run.
  const PurchaseCurrencyShopProductComponent order = request.purchaseCurrencyShopProduct();
  ConfigEntity* config = ConfigManager::GetConfig(order.productId);
  if (config == nullptr) throw std::invalid_argument("No shop product " + order.productId);
  if (!config->hasCurrencyShopProductConfig() || !config->currencyShopProductConfig().costMap.contains(order.amount)) {
    Dbg::LogError("No cost data for product: " + order.productId);
    request.Destroy();
    return;
  }
  // Both lookups are checked: an index outside the list of prices for this amount throws.
  const CurrencyShopProductConfig::CostData& cost =
      config->currencyShopProductConfig().costMap.at(order.amount).at(static_cast<size_t>(order.index));
  MetaContext& meta = contexts_.meta();
  int32_t units = order.amount;
  // Amount -1 means as many units as the balance of the price's currency allows, up to the limit.
  // With a balance of 7 and a limit of 10 this gives 7; with 25 it gives 10.
  if (order.amount == -1)
    units = std::min(CheckedCast<int32_t>(CurrencyExtensions::GetCurrency(meta, cost.currencyId)),
                     ShopExtensions::kPurchaseAllLimit);
  // For amount -1 the configured cost is per unit, so 7 units at 1 cost 7. For other amounts it
  // covers the whole lot: amount 10 at 900 costs 900, not 9000.
  const double price = order.amount == -1 ? cost.currencyAmount * units : cost.currencyAmount;
  FunctionData data;
  data.source = "shop";
  data.item = order.productId;
  MetaEntity* live = ShopExtensions::GetProductEntity(order.productId);
  const bool advert =
      order.rewarded && live != nullptr && live->hasRewardedCounter() && live->rewardedCounter().amount > 0;
  const bool free = live != nullptr && live->hasFreePurchaseCounter() && live->freePurchaseCounter().value > 0;
  if (advert || free || CurrencyExtensions::CanAfford(meta, cost.currencyId, price)) {
    bool grant = true;
    if (advert) {
      // With three adverts left, the first two leave 2 and 1 and a watch-all product grants
      // nothing; the third leaves 0 and grants the content.
      const int32_t left = live->rewardedCounter().amount - 1;
      live->ReplaceRewardedCounter(left);
      const RewardedShopProductConfigComponent* rewarded =
          config->hasRewardedShopProductConfig() ? &config->rewardedShopProductConfig() : nullptr;
      // Only started when none is running, so further adverts in the series do not push the
      // refresh back.
      if (!live->hasRewardedRefreshTime() && rewarded != nullptr && rewarded->rewardedVideoTime > 0)
        live->AddRewardedRefreshTime(rewarded->rewardedVideoTime);
      // Watch-all products pay only for the last advert of the series.
      grant = rewarded == nullptr || !rewarded->watchAllToGetReward || left < 1;
    } else if (free) {
      live->ReplaceFreePurchaseCounter(live->freePurchaseCounter().value - 1);
    } else {
      CurrencyExtensions::SpendCurrency(meta, cost.currencyId, price, CurrencyEventData{"shop", order.productId});
    }
    const auto& content = config->shopProductConfig().contentFunctions;
    // Each unit is recorded even when the grant is withheld, so every advert of a watch-all series
    // counts as a purchase.
    for (int32_t i = 0; i < units; ++i) {
      if (grant && !content.empty()) {
        // Every unit gets its own seed, or they would all roll alike: seed 40 with three units
        // runs with 40, 41 and 42.
        if (order.seed) data.seed = *order.seed + i;
        for (const auto& function : content) function->Execute(&data);
      }
      PurchasedProductsExtensions::AddPurchasedProduct(meta, order.productId, ShopExtensions::UtcNow());
    }
    // One data object served all the units, so the popup is given it once for the whole purchase.
    const RewardHelper::RewardData rewards =
        UIHelper::ShowRewardPopup(config->shopProductConfig().rewardChestId, {&data},
                                  [](RewardPopupProperties& popup) { popup.mergeSameItems = true; });
    if (TagExtensions::HasTag(*config, "box") && GameServices::IsInitialized())
      if (AnalyticsHandlerService* analytics = GameServices::AnalyticsHandler())
        analytics->SendBoxOpenEvent(order.productId, "shop", rewards.totalDict);
    // Asked after the units are recorded, so that this purchase counts towards the product's
    // limit.
    int32_t remaining = 0;
    if (live != nullptr && !ShopExtensions::CanPurchaseProduct(*config, remaining)) live->Destroy();
  }
  // Reached for unaffordable orders too, which change no balance or counter.
  if (GameServices::IsInitialized())
    if (SaveService* save = GameServices::Save()) save->SaveAll();
  request.Destroy();
}
