/*
 * Turns purchase requests on ware entities into payment, goods and a reward display, and rolls the
 * wares through the shared container cycle. A request must pass the already-bought and
 * affordability checks; then the price is spent, the goods are granted by the kind of config the
 * product has, and the popup is shown. Last, the ware is marked as purchased and its request
 * cleared. The entity stays after the sale, so a sale alone does not bring a new roll.
 */
#include "game/shop/daily_shop/DailyShopSystems.h"

#include <string>
#include <utility>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "game/combat/items/ItemExtensions.h"
#include "game/shop/daily_shop/DailyShopExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/shop/daily_shop/daily_shop.ecs.h"
#include "platform/entities/Group.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/popups/RewardPopupProperties.h"
#include "ui/registry/UIViews.h"

PurchaseDailyShopProductSystem::PurchaseDailyShopProductSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta().CreateCollector(MetaMatcher::PurchaseDailyShopProduct())), contexts_(contexts) {}

void PurchaseDailyShopProductSystem::Execute(std::span<MetaEntity* const> entities) {
  for (MetaEntity* ware : entities) Purchase(*ware);
}

void PurchaseDailyShopProductSystem::Purchase(MetaEntity& ware) {
  // Bought already: the request waits on the ware and buys nothing twice.
  if (!ware.hasDailyShopProduct() || ware.isDailyShopProductPurchased()) return;
  MetaContext& meta = contexts_.meta();
  const auto [currency, price] = DailyShopExtensions::GetProductCost(ware);
  // The check and the spending below use the same currency and price pair, looked up once, so they
  // cannot disagree.
  if (!CurrencyExtensions::CanAfford(meta, currency, price)) {
    // Withdrawn so that a later request on this ware starts from an unset flag.
    ware.isPurchaseDailyShopProduct(false);
    return;
  }
  // A copy, so the id, rarity and amount hold whatever the spending and granting below do to the
  // entities.
  const DailyShopProductComponent product = ware.dailyShopProduct();
  CurrencyExtensions::SpendCurrency(meta, currency, price, CurrencyEventData{"daily_shop", product.id});
  OrderedMap<std::string, RewardEntry> currencies;
  std::vector<std::pair<std::string, RewardEntry>> items;
  ConfigEntity* config = nullptr;
  if (ConfigManager::TryGetConfig(product.id, config)) {
    // Currency is tested first, so a config with both components is granted as currency. The
    // currency branch adds the ware's amount, while the item branch makes one item entity and
    // passes the amount to the reward entry.
    if (config->hasCurrencyConfig()) {
      CurrencyExtensions::AddCurrency(meta, product.id, product.amount);
      currencies.insert_or_assign(product.id, RewardViewModel::FromAmount(product.amount));
    } else if (config->hasItemConfig()) {
      // Forced: a ware copies an item the player owns, so the newcomer's
      // starter-tool swap would hand over something the cell never showed.
      MetaEntity* item = ItemExtensions::CreateItem(meta, product.id, product.rarity, true);
      RewardEntry entry = RewardViewModel::FromRarity(product.rarity);
      entry->amount = product.amount;
      entry->itemEntity = entities::EntityHandle<MetaEntity>(item);
      items.emplace_back(product.id, std::move(entry));
    }
  }
  FlyingObjectHelper::CreateFlyingObjects(currencies);
  FlyingObjectHelper::CreateFlyingObjects(items);
  // The popup gets its own copies of both lists, since the locals end with this call.
  UIViews::Popup::Reward.Show([&](RewardPopupProperties& popup) {
    popup.currencies = currencies;
    popup.items = items;
    popup.autoOpen = true;
    popup.title.clear();
    popup.description.clear();
  });
  // Set after the goods are granted. The check at the top of Purchase and the cell's IsPurchased
  // both read this flag.
  ware.isDailyShopProductPurchased(true);
  ware.isPurchaseDailyShopProduct(false);
}

RefreshDailyShopSystem::RefreshDailyShopSystem(Contexts& contexts)
    : ContainerRefreshSystem(contexts.meta(), DailyShopExtensions::kContainerId),
      wares_(contexts.meta().GetGroup(MetaMatcher::DailyShopProduct())) {}

// Bought wares count too: with five wares all sold the count is still five, and the next roll
// waits for a refresh.
bool RefreshDailyShopSystem::HasGoods() const { return wares_.count() > 0; }

void RefreshDailyShopSystem::DestroyGoods() {
  // The wares are gathered into a buffer because destroying them changes the group. This buffer_
  // is separate from the private one in the base class, which Execute is still walking when it
  // calls here.
  for (MetaEntity* ware : wares_.GetEntities(buffer_)) ware->Destroy();
}

void RefreshDailyShopSystem::CreateGoods() { DailyShopExtensions::CreateProducts(meta_); }
