#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ecs/Contexts.h"
#include "framework/script/VelkScript.h"
#include "framework/services/StartupEvents.h"
#include "game/core/config/ConfigManager.h"
#include "game/core/currencies/CurrencyExtensions.h"
#include "game/core/rewards/RewardScriptFunctions.h"
#include "game/shop/store/StoreHandlerService.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/game/core/config/config.ecs.h"
#include "generated/game/core/currencies/currencies.ecs.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "platform/store/Store.h"
#include "save/PurchasedProductsExtensions.h"
#include "save/ShopData.h"
#include "services/store/IStoreService.h"
#include "support/EngineFixture.h"
#include "support/FileStore.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kStoreHandlerServiceConfig = R"json({
  "gems": {"ShopProductConfig": {"purchaseAmount": -1, "content": "#AddCurrency(\"currency\":\"diamond\",\"amount\":60)"},
           "IAPConfig": {"bundleId": "isles.gems", "type": "consumable", "price": 4.99}},
  "once": {"ShopProductConfig": {"purchaseAmount": 1, "content": "#AddCurrency(\"currency\":\"diamond\",\"amount\":1)"},
           "IAPConfig": {"bundleId": "isles.once", "type": "consumable", "price": 0.99}},
  "diamond": {"CurrencyConfig": {}}
})json";

using testing_support::FileStore;

class StoreHandlerServiceTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    contexts.Reset();
    VelkScript::AddFunction<AddCurrencyVelkScriptFunction>("AddCurrency");
    ASSERT_TRUE(ConfigManager::LoadJsonData(kStoreHandlerServiceConfig));
    MetaEntity* diamond = contexts.meta().CreateEntity();
    diamond->AddUniqueId("diamond");
    diamond->AddCurrency(0.0);
    contexts.meta().SetPurchasedProducts({}, {});
    ShopData::GrantedReceipts().clear();
    dir = fs::temp_directory_path() /
          ("isles_store_handler_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "catalogue.json") << R"({"products": [
        {"storeId": "isles.gems", "type": "consumable", "priceText": "$4.99", "price": 4.99},
        {"storeId": "isles.once", "type": "consumable", "priceText": "$0.99", "price": 0.99}]})";
    Start();
  }
  void TearDown() override {
    Stop();
    fs::remove_all(dir);
    contexts.Reset();
    EngineTest::TearDown();
  }
  // A fresh start of the store and its handler over the same files.
  void Start(bool afterStartup = false) {
    store = std::make_unique<FileStore>(dir);
    handler = std::make_unique<StoreHandlerService>(store.get(), afterStartup);
    handler->OnInit();
    handler->PurchaseSucceeded.Subscribe(Succeeded(this, &StoreHandlerServiceTest::OnSucceeded));
    handler->PurchaseFailed.Subscribe(Failed(this, &StoreHandlerServiceTest::OnFailed));
    store->Turn();
  }
  void Stop() {
    if (handler) handler->OnDestroy();
    handler.reset();
    store.reset();
  }
  // The store paid for gems and kept its receipt, but the game stopped before
  // it heard.
  void PaidButNeverHeard() {
    store::Store paid(dir / "catalogue.json", dir / "receipts.json");
    paid.Initialize({});
    paid.Poll();
    paid.Purchase("isles.gems", {});
    paid.Poll();
    Stop();
  }
  using Succeeded = Event<StoreHandlerService*, const StorePurchaseArgs&>::Handler;
  using Failed = Event<StoreHandlerService*, const StorePurchaseFailure&>::Handler;
  void OnSucceeded(StoreHandlerService*, const StorePurchaseArgs& args) { succeeded.push_back(args.productId); }
  void OnFailed(StoreHandlerService*, const StorePurchaseFailure& failure) { failed.push_back(failure.productId); }
  double Diamonds() { return CurrencyExtensions::GetCurrency(contexts.meta(), "diamond"); }
  int Bought(const char* id) { return PurchasedProductsExtensions::GetPurchasedProductCount(contexts.meta(), id); }

  Contexts& contexts = Contexts::sharedInstance();
  fs::path dir;
  std::unique_ptr<FileStore> store;
  std::unique_ptr<StoreHandlerService> handler;
  std::vector<std::string> succeeded;
  std::vector<std::string> failed;
};

TEST_F(StoreHandlerServiceTest, APaidPurchaseGrantsRecordsAndForgetsItsReceipt) {
  handler->Purchase("gems");
  EXPECT_TRUE(handler->IsPending());
  EXPECT_EQ(Diamonds(), 0) << "nothing before the store answers";
  store->Turn();
  EXPECT_FALSE(handler->IsPending());
  EXPECT_EQ(Diamonds(), 60);
  EXPECT_EQ(Bought("gems"), 1);
  EXPECT_EQ(succeeded, std::vector<std::string>{"gems"});
  EXPECT_TRUE(store->RestoreReceipts().empty());
  EXPECT_TRUE(ShopData::GrantedReceipts().empty());
  // A restart finds no receipt: granted once.
  Stop();
  Start();
  EXPECT_EQ(Diamonds(), 60);
}

TEST_F(StoreHandlerServiceTest, RefusedDeclinedAndCancelledPurchasesGrantNothing) {
  struct Case {
    const char* name;
    store::Hooks hooks;
    const char* product;
    bool reachesStore;
  };
  PurchasedProductsExtensions::AddPurchasedProduct(contexts.meta(), "once", DateTime{});
  for (const Case& c :
       {Case{"declined", {.fail = true}, "gems", true}, Case{"cancelled", {.cancel = true}, "gems", true},
        Case{"sold out", {}, "once", false}, Case{"not a store product", {}, "diamond", false}}) {
    SCOPED_TRACE(c.name);
    failed.clear();
    store->purchases = 0;
    store->Hooks() = c.hooks;
    handler->Purchase(c.product);
    store->Turn();
    EXPECT_EQ(failed, std::vector<std::string>{c.product});
    EXPECT_EQ(store->purchases, c.reachesStore ? 1 : 0);
  }
  EXPECT_EQ(Diamonds(), 0);
  EXPECT_TRUE(succeeded.empty());
  // A second purchase while one waits fails without reaching the store.
  store->Hooks() = {};
  failed.clear();
  handler->Purchase("gems");
  handler->Purchase("gems");
  EXPECT_EQ(failed, std::vector<std::string>{"gems"});
  store->Turn();
  EXPECT_EQ(Diamonds(), 60);
  EXPECT_EQ(store->purchases, 1);
}

TEST_F(StoreHandlerServiceTest, APaymentCutOffBeforeItsGrantIsGrantedOnceAtTheNextStart) {
  PaidButNeverHeard();
  Start();
  EXPECT_EQ(Diamonds(), 60);
  EXPECT_EQ(Bought("gems"), 1);
  Stop();
  Start();
  EXPECT_EQ(Diamonds(), 60) << "once";
}

TEST_F(StoreHandlerServiceTest, AReceiptFoundAtStartWaitsForTheGameToHaveStarted) {
  PaidButNeverHeard();
  Start(/*afterStartup=*/true);
  EXPECT_EQ(Diamonds(), 0) << "the save and the content are not loaded yet";
  EXPECT_EQ(store->RestoreReceipts().size(), 1u);
  StartupEvents::InitializationCompleted.Raise();
  EXPECT_EQ(Diamonds(), 60);
  EXPECT_TRUE(store->RestoreReceipts().empty());
  StartupEvents::InitializationCompleted.Raise();
  EXPECT_EQ(Diamonds(), 60) << "once";
}

TEST_F(StoreHandlerServiceTest, AReceiptAlreadyGrantedAndSavedIsOnlyConsumed) {
  store::Store paid(dir / "catalogue.json", dir / "receipts.json");
  paid.Initialize({});
  paid.Poll();
  std::string id;
  paid.Purchase("isles.gems",
                [&](store::PurchaseResult, const std::optional<store::Receipt>& r, const std::string&) { id = r->id; });
  paid.Poll();
  // The save holds the grant and the receipt's note; the store never heard back.
  ShopData::GrantedReceipts() = {id};
  Stop();
  Start();
  EXPECT_EQ(Diamonds(), 0);
  EXPECT_TRUE(store->RestoreReceipts().empty());
  EXPECT_TRUE(ShopData::GrantedReceipts().empty());
}

}  // namespace
