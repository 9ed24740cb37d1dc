#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/rewards/RewardScriptFunctions.h"
#include "ecs/Contexts.h"
#include "framework/script/VelkScript.h"
#include "framework/services/StartupEvents.h"
#include "framework/utils/Json.h"
#include "game/player/PlayerDataLoader.h"
#include "game/shop/store/StoreHandlerService.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/QuestContext.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "generated/game/shop/store/store.ecs.h"
#include "platform/store/Store.h"
#include "save/PurchasedProductsExtensions.h"
#include "save/SaveService.h"
#include "save/database/DatabaseService.h"
#include "save/persistence/CorePersistenceService.h"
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

// The store and its handler over a real save: the database and the receipt
// file live in the test's data folder. A start loads the player from the
// database into emptied player contexts, as the game's start does; Kill
// drops the process's memory without a save, as a crash does.
class StoreHandlerServiceTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    contexts.Reset();
    VelkScript::AddFunction<AddCurrencyVelkScriptFunction>("AddCurrency");
    ASSERT_TRUE(ConfigManager::LoadJsonData(kStoreHandlerServiceConfig));
    dir = dataDir() / "store";
    fs::create_directories(dir);
    std::ofstream(dir / "catalogue.json") << R"({"products": [
        {"storeId": "isles.gems", "type": "consumable", "priceText": "$4.99", "price": 4.99},
        {"storeId": "isles.once", "type": "consumable", "priceText": "$0.99", "price": 0.99}]})";
    Start();
  }
  void TearDown() override {
    Kill();
    DatabaseService::AllowWritesForTests();
    contexts.Reset();
    EngineTest::TearDown();
  }
  // A start over the same files: the player as the database holds it, then
  // the store and its handler. Unless `launched`, the save writes nothing yet.
  void Start(bool afterStartup = false, bool launched = true) {
    database = std::make_unique<DatabaseService>();
    core = std::make_unique<CorePersistenceService>(database.get());
    save = std::make_unique<SaveService>(database.get(), core.get());
    contexts.meta().DestroyAllEntities();
    contexts.quest().DestroyAllEntities();
    PlayerDataLoader(contexts, *save, [](const std::string&) { return false; }).Load();
    save->isGameLaunched = launched;
    store = std::make_unique<FileStore>(dir);
    handler = std::make_unique<StoreHandlerService>(store.get(), save.get(), afterStartup);
    handler->OnInit();
    handler->PurchaseSucceeded.Subscribe(Succeeded(this, &StoreHandlerServiceTest::OnSucceeded));
    handler->PurchaseFailed.Subscribe(Failed(this, &StoreHandlerServiceTest::OnFailed));
    store->Turn();
  }
  void Kill() {
    if (handler) handler->OnDestroy();
    handler.reset();
    store.reset();
    save.reset();
    core.reset();
    database.reset();
  }
  void Stop() { Kill(); }
  // The store paid for gems and kept its receipt, but the game stopped before
  // it heard.
  void PaidButNeverHeard() {
    Kill();
    store::Store paid(dir / "catalogue.json", dir / "receipts.json");
    paid.Initialize({});
    paid.Poll();
    paid.Purchase("isles.gems", {});
    paid.Poll();
  }
  using Succeeded = Event<StoreHandlerService*, const StorePurchaseArgs&>::Handler;
  using Failed = Event<StoreHandlerService*, const StorePurchaseFailure&>::Handler;
  void OnSucceeded(StoreHandlerService*, const StorePurchaseArgs& args) { succeeded.push_back(args.productId); }
  void OnFailed(StoreHandlerService*, const StorePurchaseFailure& failure) { failed.push_back(failure.productId); }
  double Diamonds() { return CurrencyExtensions::GetCurrency(contexts.meta(), "diamond"); }
  int Bought(const char* id) { return PurchasedProductsExtensions::GetPurchasedProductCount(contexts.meta(), id); }
  std::vector<std::string> Noted() {
    return contexts.meta().hasGrantedReceipts() ? contexts.meta().grantedReceipts().ids : std::vector<std::string>{};
  }
  // The player's record as the database file holds it.
  Json StoredMeta() {
    DatabaseService reader;
    std::optional<std::string> text = reader.GetData(SaveService::kMetaKey);
    return text ? Json::parse(*text) : Json();
  }
  double StoredDiamonds() {
    const Json meta = StoredMeta();
    if (!meta.is_object()) return 0;
    for (const Json& currency : meta.value("currencies", Json::array()))
      if (currency["UniqueId"]["id"] == "diamond") return currency["Currency"]["amount"].get<double>();
    return 0;
  }

  Contexts& contexts = Contexts::sharedInstance();
  fs::path dir;
  std::unique_ptr<DatabaseService> database;
  std::unique_ptr<CorePersistenceService> core;
  std::unique_ptr<SaveService> save;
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
  EXPECT_TRUE(Noted().empty());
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
  // Right after the grant's save, the store cannot replace its receipt file.
  const fs::path obstacle = dir / "receipts.json.tmp" / "in_the_way";
  database->SetValue.Subscribe(
      Event<const DatabaseItems&>::Handler::From([&](const DatabaseItems&) { fs::create_directories(obstacle); }));
  handler->Purchase("gems");
  store->Turn();
  EXPECT_EQ(store->RestoreReceipts().size(), 1u);
  EXPECT_TRUE(log.Contains("stays: cannot write"));
  // The save holds the grant and the receipt's note; the store never forgot it.
  EXPECT_EQ(StoredDiamonds(), 60);
  Kill();
  fs::remove_all(dir / "receipts.json.tmp");
  Start();
  EXPECT_EQ(Diamonds(), 60);
  EXPECT_EQ(Bought("gems"), 1);
  EXPECT_TRUE(store->RestoreReceipts().empty());
  EXPECT_TRUE(Noted().empty());
}

// A save that writes nothing: before launch, once saving stopped, during the
// exit after its save, over a database file that cannot be written. The
// receipt stays, so a crash before any save leaves the payment to the next
// start, which grants it once.
TEST_F(StoreHandlerServiceTest, AGrantWhoseSaveDidNotWriteKeepsItsReceiptAndACrashThenLosesNothing) {
  struct Case {
    const char* name;
    bool launched;
    std::function<void()> spoil;
  };
  const fs::path file = dataDir() / DatabaseService::kFileName;
  const std::vector<Case> cases = {
      {"before launch", false, {}},
      {"saving stopped", true, [this] { save->DisableSaving(); }},
      {"during the exit", true,
       [this] {
         engine().application().isQuitting = true;
         EXPECT_TRUE(save->SaveAll()) << "the exit's own save";
       }},
      {"a database that cannot be written", true,
       [&] {
         Kill();
         fs::permissions(file, fs::perms::owner_read);
         Start();
         ASSERT_TRUE(database->IsReadOnly());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Kill();
    fs::remove(file);
    fs::remove(dir / "receipts.json");
    Start(false, c.launched);
    if (c.spoil) c.spoil();
    handler->Purchase("gems");
    store->Turn();
    EXPECT_EQ(Diamonds(), 60) << "granted at once";
    EXPECT_EQ(succeeded.size(), 1u);
    ASSERT_EQ(store->RestoreReceipts().size(), 1u) << "kept: nothing reached the disk";
    EXPECT_EQ(Noted(), std::vector<std::string>{store->RestoreReceipts()[0].id});
    Kill();
    engine().application().isQuitting = false;
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(StoredDiamonds(), 0);
    Start();
    EXPECT_EQ(Diamonds(), 60) << "granted once from the receipt";
    EXPECT_EQ(Bought("gems"), 1);
    EXPECT_TRUE(store->RestoreReceipts().empty());
    EXPECT_EQ(StoredDiamonds(), 60);
    Kill();
    Start();
    EXPECT_EQ(Diamonds(), 60);
    succeeded.clear();
  }
}

// The start-up raises its completion before the save may write: the receipt
// found at start is granted then, and forgotten only by the first save that
// writes. A crash before that save grants it again, once.
TEST_F(StoreHandlerServiceTest, AReceiptGrantedAtStartIsForgottenOnlyByTheFirstSaveThatWrites) {
  for (const bool crashBeforeTheSave : {true, false}) {
    SCOPED_TRACE(crashBeforeTheSave ? "a crash before the first save" : "the first save");
    PaidButNeverHeard();
    Start(/*afterStartup=*/true, /*launched=*/false);
    StartupEvents::InitializationCompleted.Raise();
    EXPECT_EQ(Diamonds(), 60);
    EXPECT_EQ(store->RestoreReceipts().size(), 1u) << "the save wrote nothing yet";
    EXPECT_EQ(StoredDiamonds(), 0);
    if (!crashBeforeTheSave) {
      save->isGameLaunched = true;
      EXPECT_TRUE(save->SaveAll());
      EXPECT_TRUE(store->RestoreReceipts().empty());
      EXPECT_EQ(StoredDiamonds(), 60);
      EXPECT_EQ(StoredMeta()["shopData"]["grantedReceipts"].size(), 1u) << "the note, written before the store forgot";
    }
    Kill();
    Start();
    EXPECT_EQ(Diamonds(), 60) << "once";
    EXPECT_EQ(Bought("gems"), 1);
    EXPECT_TRUE(store->RestoreReceipts().empty());
    EXPECT_TRUE(Noted().empty());
    // The next case starts from a new player.
    Kill();
    fs::remove(dataDir() / DatabaseService::kFileName);
  }
}

// The player's state was replaced (a restore) between the grant and the
// first save that writes: that save does not hold the goods, so the receipt
// stays for the next start.
TEST_F(StoreHandlerServiceTest, AReceiptStaysWhenTheStateThatHeldItsGoodsIsReplacedBeforeASave) {
  Kill();
  Start(false, /*launched=*/false);
  handler->Purchase("gems");
  store->Turn();
  EXPECT_EQ(Diamonds(), 60);
  contexts.meta().DestroyAllEntities();
  PlayerDataLoader(contexts, *save, [](const std::string&) { return false; }).Load();
  save->isGameLaunched = true;
  EXPECT_TRUE(save->SaveAll());
  EXPECT_EQ(store->RestoreReceipts().size(), 1u);
  EXPECT_TRUE(log.Contains("the state that held its goods was not saved"));
  Kill();
  Start();
  EXPECT_EQ(Diamonds(), 60);
  EXPECT_TRUE(store->RestoreReceipts().empty());
}

}  // namespace
