#include "save/ShopData.h"

#include <utility>
#include <vector>

#include "ecs/Contexts.h"
#include "ecs/support/JsonCodec.h"
#include "game/core/config/ConfigManager.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "platform/entities/Entity.h"
#include "save/PurchasedProductsExtensions.h"
#include "save/SavedComponentLists.h"
#include "save/SavedGroupIO.h"

namespace {

const SavedGroup& Group(std::string_view field) { return *SavedGroupOf(SavedRecord::Player, field); }

template <class R, class V>
void Visit(R& r, V&& v) {
  v("shopProducts", r.shopProducts);
  v("dailyShop", r.dailyShop);
  v("dailyIapOffer", r.dailyIapOffer);
  v("products", r.products);
  v("expiredProducts", r.expiredProducts);
  v("grantedReceipts", r.grantedReceipts);
  v("purchasedProducts", r.purchasedProducts);
  v("historical", r.historical);
}

// Adds purchase dates kept in an older layout: every date counts, and the
// last ten are kept. The oldest layout only fills the list up to ten.
void MergeOlderDates(ShopData::Products& products, const ShopData::Dates& older, bool onlyToFill) {
  constexpr size_t kKept = PurchasedProductsExtensions::kKeptPurchaseDates;
  for (const auto& [id, dates] : older) {
    PurchasedProductsComponent_ProductData& product = products[id];
    product.totalCount += static_cast<int32_t>(dates.size());
    for (size_t i = dates.size() > kKept ? dates.size() - kKept : 0; i < dates.size(); ++i) {
      if (onlyToFill && product.lastPurchases.size() >= kKept) break;
      product.lastPurchases.push_back(dates[i]);
    }
  }
}

}  // namespace

std::vector<std::string>& ShopData::GrantedReceipts() {
  static std::vector<std::string> receipts;
  return receipts;
}

ShopData ShopData::Create() {
  Contexts& contexts = Contexts::sharedInstance();
  ShopData data;
  data.shopProducts = WriteSavedGroup(contexts, Group("shopData.shopProducts"));
  data.dailyShop = WriteSavedGroup(contexts, Group("shopData.dailyShop"));
  data.dailyIapOffer = WriteSavedGroup(contexts, Group("shopData.dailyIapOffer"));
  MetaContext& meta = contexts.meta();
  if (meta.hasPurchasedProducts()) {
    data.products = meta.purchasedProducts().products;
    data.expiredProducts = meta.purchasedProducts().expiredProducts;
  }
  if (!GrantedReceipts().empty()) data.grantedReceipts = GrantedReceipts();
  return data;
}

void ShopData::Load() const {
  Contexts& contexts = Contexts::sharedInstance();
  for (entities::Entity* built : RestoreSavedGroup(contexts, Group("shopData.shopProducts"), shopProducts)) {
    auto* product = static_cast<MetaEntity*>(built);
    if (!product->hasUniqueId() || !ConfigManager::HasConfig(product->uniqueId().id)) {
      product->Destroy();
      continue;
    }
    const ConfigEntity* config = ConfigManager::GetConfig(product->uniqueId().id);
    const bool refreshes =
        config->hasTimedShopProductConfig() && config->timedShopProductConfig().refreshCronExpression;
    if (!refreshes && product->hasRefreshingShopProduct()) product->RemoveRefreshingShopProduct();
  }
  RestoreSavedGroup(contexts, Group("shopData.dailyShop"), dailyShop);
  RestoreSavedGroup(contexts, Group("shopData.dailyIapOffer"), dailyIapOffer);
  Products merged = products.value_or(Products{});
  if (purchasedProducts) MergeOlderDates(merged, *purchasedProducts, false);
  if (historical) MergeOlderDates(merged, *historical, true);
  contexts.meta().SetPurchasedProducts(std::move(merged), expiredProducts.value_or(Dates{}));
  GrantedReceipts() = grantedReceipts.value_or(std::vector<std::string>{});
}

Json ToJson(const ShopData& data) {
  Json out = Json::object();
  Visit(data, [&](const char* name, const auto& field) { out[name] = JsonWrite(field); });
  return out;
}

void FromJson(const Json& json, ShopData& data) {
  data = ShopData{};
  if (json.is_null()) return;
  JsonRequireObject(json, "shop record");
  Visit(data, [&](const char* name, auto& field) { JsonReadMember(json, name, field); });
}
