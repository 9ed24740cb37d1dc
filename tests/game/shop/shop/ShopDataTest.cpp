/*
 * Writes the shop's state to JSON, clears the contexts, loads the JSON again and checks which
 * entities and components return. ShopData::Create gathers the record from the shared contexts,
 * and Load puts a parsed record back into them. The configuration takes part in loading: it
 * decides whether a product returns at all and whether it still refreshes. Reading is tried both
 * with FromJson, which throws on a wrong type, and with FromJsonByField, which lists the fields it
 * could not read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "ecs/support/JsonCodec.h"
#include "framework/utils/DateTime.h"
#include "framework/utils/Json.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/shop/daily_shop/daily_shop.ecs.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "generated/game/shop/special_offers/special_offers.ecs.h"
#include "generated/game/shop/store/store.ecs.h"
#include "save/ShopData.h"

namespace {

// Only "refreshing" has a refreshCron. "lasting" has a duration instead, so its saved refresh
// state no longer fits the configuration when it is loaded.
constexpr const char* kShopDataConfig = R"({
  "refreshing": {"ShopProductConfig": {}, "TimedShopProductConfig": {"refreshCron": "0 0 * * *"}},
  "lasting": {"ShopProductConfig": {}, "TimedShopProductConfig": {"duration": 60}}
})";

class ShopDataTest : public ::testing::Test {
 protected:
  void SetUp() override { ConfigManager::LoadJsonData(kShopDataConfig); }
  void TearDown() override { contexts.Reset(); }
  // Each product gets the refreshing component whatever its configuration says, which lets a test
  // save a state that loading has to correct.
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
  // One product has a purchase count and the other an expiry date, so both maps of the component
  // are checked separately after loading.
  meta.SetPurchasedProducts({{"refreshing", bought}}, {{"lasting", {DateTime{5}}}});

  const Json stored = ToJson(ShopData::Create());
  // The purchases were set just above, yet this field stays null; the checks after loading show
  // that they travel in another part of the record.
  EXPECT_TRUE(stored["purchasedProducts"].is_null());
  EXPECT_TRUE(stored["historical"].is_null());
  // The two products made by the helper are counted here; the daily shop product is not among
  // them.
  EXPECT_EQ(stored["shopProducts"].size(), 2u);
  EXPECT_TRUE(stored["dailyIapOffer"].is_object());
  // With all entities destroyed, whatever the lookups below find must have come from the record.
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
  // The id "gone" has no entry in the configuration, so the product is saved but not created again
  // on loading.
  Product("gone");
  const Json stored = ToJson(ShopData::Create());
  contexts.meta().DestroyAllEntities();
  ShopData data;
  FromJson(stored, data);
  data.Load();
  EXPECT_EQ(ContextsExtensions::GetEntityWithUniqueId(contexts.meta(), "gone"), nullptr);
  EXPECT_TRUE(contexts.meta().purchasedProducts().products.empty());

  contexts.meta().DestroyAllEntities();
  // A null document is accepted and still leads to an empty purchases component. The entities were
  // destroyed first, so the component cannot be left over from the earlier load.
  FromJson(Json(), data);
  data.Load();
  EXPECT_TRUE(contexts.meta().hasPurchasedProducts());
  // An array where the purchases by product id belong is an error, unlike a missing value.
  EXPECT_THROW(FromJson(Json::parse(R"({"products": [1]})"), data), JsonReadError);
}

// The store handler's note of granted receipts is part of the player's state:
// saved with the shop record, replaced by each load, gone with the contexts.
TEST_F(ShopDataTest, TheNoteOfGrantedReceiptsTravelsWithTheRecordOnly) {
  MetaContext& meta = contexts.meta();
  EXPECT_TRUE(ToJson(ShopData::Create())["grantedReceipts"].is_null()) << "no note, no field";
  meta.SetGrantedReceipts({"receipt-3", "receipt-4"});
  const Json stored = ToJson(ShopData::Create());
  EXPECT_EQ(stored["grantedReceipts"], Json::parse(R"(["receipt-3", "receipt-4"])"));

  // Resetting between saving and loading shows that the ids come from the record and not from the
  // contexts.
  contexts.Reset();
  EXPECT_FALSE(contexts.meta().hasGrantedReceipts()) << "a reset keeps nothing of it";
  ShopData data;
  FromJson(stored, data);
  data.Load();
  ASSERT_TRUE(contexts.meta().hasGrantedReceipts());
  EXPECT_EQ(contexts.meta().grantedReceipts().ids, (std::vector<std::string>{"receipt-3", "receipt-4"}));

  // A record whose note does not read, and one without it, leave none, also
  // over a note the contexts still hold.
  for (const bool spoiled : {true, false}) {
    contexts.meta().DestroyAllEntities();
    // A note is set anew in each round, so its absence afterwards proves that Load removes it and
    // does not merely skip the field.
    contexts.meta().SetGrantedReceipts({"receipt-5"});
    std::vector<UnreadField> unread;
    FromJsonByField(Json::parse(spoiled ? R"({"grantedReceipts": 5})" : R"({"products": {}})"), data, unread);
    // Load receives the list of unread fields too. The number 5 in place of a list gives one
    // entry, while a record without the field gives none.
    data.Load(unread);
    EXPECT_FALSE(contexts.meta().hasGrantedReceipts());
    EXPECT_EQ(unread.size(), spoiled ? 1u : 0u);
    if (spoiled && !unread.empty()) {
      EXPECT_EQ(unread[0].field, "shopData.grantedReceipts");
    }
  }
}

}  // namespace
