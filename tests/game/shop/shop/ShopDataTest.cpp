#include <gtest/gtest.h>

#include <vector>

#include "ecs/Contexts.h"
#include "ecs/support/JsonCodec.h"
#include "framework/utils/DateTime.h"
#include "framework/utils/Json.h"
#include "game/core/config/ConfigManager.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/game/core/config/config.ecs.h"
#include "generated/game/shop/daily_shop/daily_shop.ecs.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "generated/game/shop/special_offers/special_offers.ecs.h"
#include "save/ShopData.h"

namespace {

constexpr const char* kShopDataConfig = R"({
  "refreshing": {"ShopProductConfig": {}, "TimedShopProductConfig": {"refreshCron": "0 0 * * *"}},
  "lasting": {"ShopProductConfig": {}, "TimedShopProductConfig": {"duration": 60}}
})";

class ShopDataTest : public ::testing::Test {
 protected:
  void SetUp() override { ConfigManager::LoadJsonData(kShopDataConfig); }
  void TearDown() override { contexts.Reset(); }
  MetaEntity* Product(const char* id) {
    MetaEntity* product = contexts.meta().CreateEntity();
    product->AddUniqueId(id);
    product->isShopProduct(true);
    product->AddRefreshingShopProduct(5, DateTime{});
    return product;
  }
  Contexts& contexts = Contexts::sharedInstance();
};

TEST_F(ShopDataTest, TheShopsEntitiesAndPurchasesComeBack) {
  MetaContext& meta = contexts.meta();
  Product("refreshing");
  Product("lasting");
  meta.CreateEntity()->AddDailyShopProduct("gold", ItemRarity::Common, 10);
  meta.SetDailyIAPOffers({{"offer", 1}});
  PurchasedProductsComponent_ProductData bought;
  bought.totalCount = 2;
  meta.SetPurchasedProducts({{"refreshing", bought}}, {{"lasting", {DateTime{5}}}});

  const Json stored = ToJson(ShopData::Create());
  EXPECT_TRUE(stored["purchasedProducts"].is_null());
  EXPECT_TRUE(stored["historical"].is_null());
  EXPECT_EQ(stored["shopProducts"].size(), 2u);
  EXPECT_TRUE(stored["dailyIapOffer"].is_object());
  meta.DestroyAllEntities();

  ShopData data;
  FromJson(stored, data);
  data.Load();
  MetaEntity* refreshing = ContextsExtensions::GetEntityWithUniqueId(meta, "refreshing");
  MetaEntity* lasting = ContextsExtensions::GetEntityWithUniqueId(meta, "lasting");
  ASSERT_NE(refreshing, nullptr);
  ASSERT_NE(lasting, nullptr);
  EXPECT_TRUE(refreshing->hasRefreshingShopProduct());
  EXPECT_FALSE(lasting->hasRefreshingShopProduct()) << "it no longer refreshes";
  EXPECT_TRUE(lasting->isShopProduct());
  EXPECT_EQ(meta.dailyIAPOffers().offers.at("offer"), 1);
  EXPECT_EQ(meta.purchasedProducts().products.at("refreshing").totalCount, 2);
  EXPECT_EQ(meta.purchasedProducts().expiredProducts.at("lasting").size(), 1u);
}

TEST_F(ShopDataTest, AProductWithoutConfigurationIsDroppedAndAnEmptyRecordGivesEmptyPurchases) {
  Product("gone");
  const Json stored = ToJson(ShopData::Create());
  contexts.meta().DestroyAllEntities();
  ShopData data;
  FromJson(stored, data);
  data.Load();
  EXPECT_EQ(ContextsExtensions::GetEntityWithUniqueId(contexts.meta(), "gone"), nullptr);
  EXPECT_TRUE(contexts.meta().purchasedProducts().products.empty());

  contexts.meta().DestroyAllEntities();
  FromJson(Json(), data);
  data.Load();
  EXPECT_TRUE(contexts.meta().hasPurchasedProducts());
  EXPECT_THROW(FromJson(Json::parse(R"({"products": [1]})"), data), JsonReadError);
}

}  // namespace
