/*
 * Checks the shop's rules on real contexts: lifetimes, schedules, purchases, price choice, camp
 * triggers, repeating offers and the merging of older purchase records. A test seeds balances,
 * records or the clock, calls Start to build and initialize ShopSystems, then calls Frame to
 * advance the engine and run the systems once. Purchases and refreshes are asked for by creating
 * entities that the next Frame consumes, so results are read after it. Tests of plain lookups and
 * of save loading skip Start and use the contexts directly. The contexts are shared by the whole
 * process, so the fixture resets them before and after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/rewards/RewardScriptFunctions.h"
#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "framework/script/VelkScript.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/Json.h"
#include "game/shop/repeating_offers/IsRepeatedOfferReadyVSF.h"
#include "game/shop/shop/ShopExtensions.h"
#include "game/shop/shop/ShopSystems.h"
#include "game/shop/triggers/OnCampUnlockedTriggerSystem.h"
#include "game/shop/triggers/OnCampUnlockedTriggerVSF.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/game/map/map_progression/map_progression.ecs.h"
#include "generated/game/shop/repeating_offers/repeating_offers.ecs.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "generated/game/shop/triggers/triggers.ecs.h"
#include "generated/game/world/triggers/triggers.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessBackend.h"
#include "platform/entities/Collector.h"
#include "platform/entities/Group.h"
#include "save/PurchasedProductsExtensions.h"
#include "save/ShopData.h"
#include "support/EngineFixture.h"

namespace {

constexpr double kShopSystemsHour = 3600;
constexpr double kShopSystemsDay = 86400;

// A cost entry reads as a size, then its price options: "1: 10+gold, 8+coin" sells size 1 for 10
// gold (option 0) or 8 coin (option 1). A purchaseAmount of -1 sets no limit, as the 100 chests
// bought below show.
constexpr const char* kShopSystemsConfig = R"json({
  "lasting": {"ShopProductConfig": {"purchaseAmount": 3}, "TimedShopProductConfig": {"duration": 5.5}},
  "daily": {"ShopProductConfig": {"purchaseAmount": -1}, "TimedShopProductConfig": {"refreshCron": "0 0 * * *"},
            "FreeShopProductConfig": {"amount": 1},
            "CurrencyShopProductConfig": {"cost": ["1: 10+gold"]},
            "RewardedShopProductConfig": {"rewardedVideo": 3, "rewardedVideoTime": 3600, "watchAllToGetReward": true}},
  "ending": {"ShopProductConfig": {"purchaseAmount": 1}, "TimedShopProductConfig": {"endTimeEpoch": 1767225700}},
  "camp": {"ShopProductConfig": {"purchaseAmount": 1, "trigger": "#OnCampUnlocked(\"campLevel\":5)"
}
}
, "pack" : {
  "ShopProductConfig" : {"purchaseAmount" : -1, "content" : "#AddCurrency(\"currency\":\"diamond\",\"amount\":5)"},
  "CurrencyShopProductConfig" : {"cost" : [ "1: 10+gold, 8+coin", "10: 90+gold" ]}
},
           "pricey" : {
             "ShopProductConfig" : {"purchaseAmount" : -1},
             "CurrencyShopProductConfig" : {"cost" : ["1: 100+gold, 5+diamond"]}
           },
                      "chest"
    : {
      "ShopProductConfig" : {"purchaseAmount" : -1, "content" : "#AddCurrency(\"currency\":\"gold\",\"amount\":1)"},
      "CurrencyShopProductConfig" : {"cost" : [ "-1: 1+normal_key", "1: 1+normal_key" ]},
      "Tag" : {"tags" : "box"}
    },
      "repeat" : {"ShopProductConfig" : {"purchaseAmount" : -1}, "RepeatingOfferConfig" : {"repeatInterval" : 86400}},
                 "repeat_once" : {
                   "ShopProductConfig" : {"purchaseAmount" : -1},
                   "RepeatingOfferConfig" : {"repeatInterval" : 86400, "showOnlyIfNotPurchased" : true}
                 },
                                 "gold" : {"CurrencyConfig" : {}},
                                          "coin" : {"CurrencyConfig" : {}},
                                                   "diamond" : {"CurrencyConfig" : {}},
                                                               "normal_key" : {
  "CurrencyConfig" : {}, "Tag" : { "tags" : "key" }
}
})json";

// The shop's systems on fresh contexts, with the engine's clock at a set
// instant and frames of a set length.
class ShopSystemsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    contexts.Reset();
    VelkScript::AddFunction<OnCampUnlockedTriggerVSF>("OnCampUnlocked");
    VelkScript::AddFunction<AddCurrencyVelkScriptFunction>("AddCurrency");
    ASSERT_TRUE(ConfigManager::LoadJsonData(kShopSystemsConfig));
    // Every currency starts with an entity at 0, so a test sets only the balances it needs.
    for (const char* currency : {"gold", "coin", "diamond", "normal_key"}) {
      MetaEntity* entity = contexts.meta().CreateEntity();
      entity->AddUniqueId(currency);
      entity->AddCurrency(0.0);
    }
    SetClock(HeadlessBackend::kDefaultClockStart);
    // Keeps the limit on a frame's delta above the longest frame used here, the 1 s of the daily
    // schedule test.
    engine().time().maximumDeltaTime = 2;
  }
  void TearDown() override {
    // The systems go before the contexts they work on. They are null in tests that never call
    // Start.
    if (systems) systems->TearDown();
    systems.reset();
    contexts.Reset();
    // The flag is static, so a test that turned it on would otherwise change the logging of later
    // ones.
    Dbg::isLoggable = false;
    EngineTest::TearDown();
  }
  using HeadlessBackend = engine::HeadlessBackend;

  void SetClock(double unixSeconds) { engine().wallClock().SetManual(unixSeconds); }
  DateTime Now() { return ShopExtensions::UtcNow(); }
  void Start() {
    // A record seeded before Start is kept; an empty one is set only when there is none.
    if (!contexts.meta().hasPurchasedProducts()) contexts.meta().SetPurchasedProducts({}, {});
    systems = std::make_unique<ShopSystems>(contexts);
    systems->Initialize();
  }
  // One engine frame of `delta` seconds, then the shop's systems.
  void Frame(double delta = 1.0 / 60.0) {
    // The delta is set before the engine frame, and the systems run after it, so they work with
    // the new time.
    backend().SetFrameDelta(delta);
    RunFrames(1);
    systems->Execute();
    systems->Cleanup();
  }
  MetaEntity* Live(const std::string& id) { return ContextsExtensions::GetEntityWithUniqueId(contexts.meta(), id); }
  double Currency(const std::string& id) { return CurrencyExtensions::GetCurrency(contexts.meta(), id); }
  void SetCurrency(const std::string& id, double amount) {
    CurrencyExtensions::SetCurrency(contexts.meta(), id, amount);
  }
  int32_t Bought(const std::string& id) {
    return PurchasedProductsExtensions::GetPurchasedProductCount(contexts.meta(), id);
  }
  // Only queues the purchase: `amount` names a size in the product's cost list and `index` an
  // option within that size. Nothing is paid or granted until the next Frame.
  void Request(const std::string& id, int32_t amount, int32_t index, bool rewarded = false) {
    contexts.meta().CreateEntity()->AddPurchaseCurrencyShopProduct(id, amount, index, rewarded, std::nullopt);
  }

  Contexts& contexts = Contexts::sharedInstance();
  std::unique_ptr<ShopSystems> systems;
};

TEST_F(ShopSystemsTest, ALifetimeNotifiesOnWholeSecondsAndExpiresBelowZero) {
  Start();
  Frame(0);  // prepares the new product: 5.5 s
  MetaEntity* product = Live("lasting");
  ASSERT_NE(product, nullptr);
  ASSERT_DOUBLE_EQ(product->timedShopProduct().remainingTime, 5.5);
  // Created after the preparing frame, so the component's first appearance is not counted as a
  // notice.
  auto replaced = contexts.meta().CreateCollector(MetaMatcher::TimedShopProduct());
  std::vector<double> notices;
  // Twelve frames of 0.5 s take 5.5 down to -0.5. A notice comes when the whole second changes:
  // 5.5 to 5.0 is silent, 5.0 to 4.5 is not. The eleventh frame reaches exactly 0, which neither
  // notifies nor expires; the twelfth goes below and removes the product.
  for (int i = 0; i < 12 && Live("lasting") != nullptr; ++i) {
    Frame(0.5);
    // The product may have been destroyed in this frame, so its component must not be read before
    // this check.
    if (Live("lasting") == nullptr) break;
    for (MetaEntity* changed : replaced->GetCollectedEntities<MetaEntity>())
      if (changed == product) notices.push_back(product->timedShopProduct().remainingTime);
    replaced->ClearCollectedEntities();
  }
  EXPECT_EQ(notices, (std::vector<double>{4.5, 3.5, 2.5, 1.5, 0.5})) << "then below 0: gone";
  EXPECT_EQ(Live("lasting"), nullptr);
  EXPECT_EQ(PurchasedProductsExtensions::GetExpiredCount(contexts.meta(), "lasting"), 1);
  replaced->Deactivate();
}

TEST_F(ShopSystemsTest, ADailyScheduleRefreshesOnceAtMidnightThenADayOn) {
  const double midnight = HeadlessBackend::kDefaultClockStart + kShopSystemsDay;
  // The cron text means midnight each day, so the first refresh is 30 s off and the 40 frames of 1
  // s below run past it with time to spare for an unwanted second one.
  SetClock(midnight - 30);
  Start();
  Frame();
  MetaEntity* daily = Live("daily");
  ASSERT_NE(daily, nullptr);
  EXPECT_EQ(daily->refreshingShopProduct().nextRefreshDate, DateTime::FromUnixSeconds(midnight));
  int refreshes = 0;
  // The collector notes each time the flag is set, even if it is cleared again before the test
  // could look at the entity.
  auto refreshed = contexts.meta().CreateCollector(MetaMatcher::ShopProductRefreshCompleted());
  for (int i = 0; i < 40; ++i) {
    Frame(1);
    refreshes += static_cast<int>(refreshed->count());
    refreshed->ClearCollectedEntities();
  }
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(daily->refreshingShopProduct().nextRefreshDate, DateTime::FromUnixSeconds(midnight + kShopSystemsDay));
  refreshed->Deactivate();
}

TEST_F(ShopSystemsTest, ATimerDueBeforeTheClockRefreshesNothingAndTakesTheTrueTimeLeft) {
  Start();
  Frame();
  MetaEntity* daily = Live("daily");
  ASSERT_NE(daily, nullptr);
  const DateTime next = daily->refreshingShopProduct().nextRefreshDate;
  // The timer is made to run out within the next frame while the date stays as it was. The date
  // decides: the timer only says when to look at the clock, and is then set to the real time left.
  daily->ReplaceRefreshingShopProduct(0.01, next);
  Frame(0.1);
  EXPECT_FALSE(daily->isShopProductRefreshCompleted());
  EXPECT_NEAR(daily->refreshingShopProduct().checkTimer, next.SecondsSince(Now()), 1e-3);
}

TEST_F(ShopSystemsTest, AFreeGiftBeatsThePriceAndTheRefreshFillsTheCountersAgain) {
  Start();
  Frame();
  MetaEntity* daily = Live("daily");
  ASSERT_NE(daily, nullptr);
  ASSERT_EQ(daily->freePurchaseCounter().value, 1);
  SetCurrency("gold", 50);
  // Option 0 costs 10 gold and 50 are held, so an unchanged balance shows that the free counter
  // was used first.
  Request("daily", 1, 0);
  Frame();
  EXPECT_EQ(daily->freePurchaseCounter().value, 0);
  EXPECT_EQ(Currency("gold"), 50) << "free, though affordable";
  // Watch all three: only the third grants, all three count as purchases.
  for (int i = 0; i < 3; ++i) {
    Request("daily", 1, 0, true);
    Frame();
  }
  EXPECT_EQ(daily->rewardedCounter().amount, 0);
  EXPECT_TRUE(daily->hasRewardedRefreshTime());
  // One free purchase and three watched videos make 4.
  EXPECT_EQ(Bought("daily"), 4);
  // Sets the flag by hand in place of a due schedule. The next frame refills both counters from
  // the config and clears the flag.
  daily->isShopProductRefreshCompleted(true);
  Frame();
  EXPECT_EQ(daily->freePurchaseCounter().value, 1);
  EXPECT_EQ(daily->rewardedCounter().amount, 3);
  EXPECT_FALSE(daily->isShopProductRefreshCompleted());
}

TEST_F(ShopSystemsTest, CurrencyPurchasesPayGrantAndRecord) {
  Start();
  SetCurrency("gold", 25);
  Request("pack", 1, 0);
  Frame();
  // 25 gold less the 10 of option 0 leaves 15, and the content script adds the 5 diamonds.
  EXPECT_EQ(Currency("gold"), 15);
  EXPECT_EQ(Currency("diamond"), 5);
  EXPECT_EQ(Bought("pack"), 1);
  // Not affordable: nothing paid, granted or recorded, the request gone.
  Request("pack", 10, 0);
  // Size 10 costs 90 gold and only 15 are left.
  Frame();
  EXPECT_EQ(Currency("gold"), 15);
  EXPECT_EQ(Bought("pack"), 1);
  // A refused request is used up too, so it cannot go through later when the balance has grown.
  EXPECT_EQ(contexts.meta().GetGroup(MetaMatcher::PurchaseCurrencyShopProduct()).count(), 0u);
  // Buy with all: 160 keys open 100 chests for 100 keys.
  SetCurrency("normal_key", 160);
  // Size -1 picks the "-1:" entry, whose price is for one chest; the number bought follows from
  // the keys held, up to 100 here.
  Request("chest", -1, 0);
  Frame();
  EXPECT_EQ(Currency("normal_key"), 60);
  EXPECT_EQ(Bought("chest"), 100);
  // The 15 gold left from the pack plus 1 for each of the 100 chests: the content is granted once
  // per unit.
  EXPECT_EQ(Currency("gold"), 115);
}

TEST_F(ShopSystemsTest, AnUnknownSizeIsLoggedAndBuysNothing) {
  Start();
  SetCurrency("gold", 100);
  // The pack has sizes 1 and 10 only. The 100 gold would pay for either, so the missing size alone
  // stops this purchase.
  Request("pack", 7, 0);
  Frame();
  EXPECT_TRUE(log.Contains("No cost data for product: pack"));
  EXPECT_EQ(Currency("gold"), 100);
  EXPECT_EQ(Bought("pack"), 0);
}

TEST_F(ShopSystemsTest, TheOptionShownIsTheLastAffordableSoftCurrency) {
  struct Case {
    const char* name;
    double gold, coin, diamond;
    const char* product;
    ShopExtensions::CurrencyCost cost;
  };
  // The expected cost is a size and an option index. With 9 gold, option 0 (10 gold) is out of
  // reach and 8 coin pays for option 1. With nothing affordable the last option is shown, and 500
  // diamonds give that same answer for "pricey".
  for (const Case& c :
       {Case{"gold short, coin enough", 9, 8, 0, "pack", {1, 1}}, Case{"gold", 20, 0, 0, "pack", {1, 0}},
        Case{"neither", 0, 0, 0, "pack", {1, 1}}, Case{"diamonds only as the fallback", 0, 0, 500, "pricey", {1, 1}}}) {
    SCOPED_TRACE(c.name);
    SetCurrency("gold", c.gold);
    SetCurrency("coin", c.coin);
    SetCurrency("diamond", c.diamond);
    EXPECT_EQ(ShopExtensions::GetShopCurrencyCost(*ConfigManager::GetConfig(c.product), 1), c.cost);
  }
  // The best purchase: the largest size affordable, else the smallest.
  SetCurrency("gold", 95);
  // 95 gold covers the 90 of size 10, so the larger size wins over size 1. The coin balance is
  // still 0 from the last case.
  EXPECT_EQ(ShopExtensions::GetShopCurrencyCost(*ConfigManager::GetConfig("pack")),
            (ShopExtensions::CurrencyCost{10, 0}));
  SetCurrency("gold", 0);
  EXPECT_EQ(ShopExtensions::GetShopCurrencyCost(*ConfigManager::GetConfig("pack")),
            (ShopExtensions::CurrencyCost{1, 1}));
  // A product without currency prices yields the default cost.
  EXPECT_EQ(ShopExtensions::GetShopCurrencyCost(*ConfigManager::GetConfig("repeat")), ShopExtensions::CurrencyCost{});
}

TEST_F(ShopSystemsTest, AnExpiredLifetimeOrAPassedEndNeverComesBackAtStart) {
  PurchasedProductsExtensions::AddExpiredProduct(contexts.meta(), "lasting", DateTime{});
  // A saved entity past its end is destroyed, logged, and not an expiry.
  SetClock(1767225800);
  Dbg::isLoggable = true;
  // The saved entity carries no remaining time, only its id and flag, so its end has to come from
  // the config.
  MetaEntity* saved = contexts.meta().CreateEntity();
  saved->AddUniqueId("ending");
  saved->isShopProduct(true);
  Start();
  Frame();
  EXPECT_EQ(Live("lasting"), nullptr) << "expired once, limit left";
  EXPECT_EQ(Live("ending"), nullptr);
  EXPECT_TRUE(log.Contains("Destroyed shop product ending"));
  EXPECT_EQ(PurchasedProductsExtensions::GetExpiredCount(contexts.meta(), "ending"), 0);
}

TEST_F(ShopSystemsTest, AwayTimeMovesLifetimesAndEndDatesTakeTheTrueTimeLeft) {
  Start();
  Frame(0);
  MetaEntity* ending = Live("ending");
  ASSERT_NE(ending, nullptr);
  // The clock moves before the offline time is added, because end dates are measured against it;
  // the other order would give "ending" the time left as of two hours ago.
  SetClock(HeadlessBackend::kDefaultClockStart + 2 * kShopSystemsHour);
  ShopExtensions::AddOfflineTime(2 * kShopSystemsHour);
  // Away time is subtracted without a floor, giving 5.5 - 7200 = -7194.5. The product still exists
  // at this point; the next Frame removes it.
  EXPECT_NEAR(Live("lasting")->timedShopProduct().remainingTime, 5.5 - 2 * kShopSystemsHour, 1e-6);
  EXPECT_NEAR(ending->timedShopProduct().remainingTime,
              1767225700 - (HeadlessBackend::kDefaultClockStart + 2 * kShopSystemsHour), 1e-6);
  // A scheduled product is only marked for refresh here, and the systems do the work later.
  EXPECT_TRUE(Live("daily")->isRefreshShopProduct());
  Frame();
  EXPECT_EQ(Live("lasting"), nullptr);
  EXPECT_EQ(Live("ending"), nullptr);
}

TEST_F(ShopSystemsTest, ACampTriggerFiresWhenTheProgressionReachesIt) {
  contexts.meta().SetMapProgression(4, 0.0);
  OnCampUnlockedTriggerSystem trigger(contexts);
  trigger.Initialize();
  Start();
  // The entity exists from the start, but as a waiting trigger and not yet as a product on sale.
  ASSERT_NE(Live("camp"), nullptr);
  MetaEntity* reached = contexts.meta().CreateEntity();
  reached->AddCampUnlockedTrigger(4);
  // Frame runs only the shop's systems, so the trigger system is executed by hand, ahead of the
  // Frame that acts on its result.
  trigger.Execute();
  EXPECT_TRUE(reached->isTriggered()) << "a camp already reached fires at once";
  EXPECT_FALSE(reached->hasCampUnlockedTrigger());
  Frame();
  EXPECT_TRUE(Live("camp")->isShopTrigger()) << "camp 5 waits at 4";
  contexts.meta().ReplaceMapProgression(5, 0.0);
  trigger.Execute();
  Frame();
  EXPECT_TRUE(Live("camp")->isShopProduct());
  EXPECT_FALSE(Live("camp")->isShopTrigger());
}

TEST_F(ShopSystemsTest, RepeatingOffersComeBackAfterTheirInterval) {
  const DateTime start = Now();
  struct Case {
    const char* name;
    const char* offer;
    double boughtAgo, expiredAgo;  // < 0: never
    bool back;
  };
  // The interval of 86400 s is 24 h and counts from the later of purchase and expiry: bought 23 h
  // and expired 26 h ago is too early, while 24 h and 26 h is enough. An offer with no record does
  // not come back, and "repeat_once" stays away once bought.
  for (const Case& c :
       {Case{"expired 23 h ago", "repeat", -1, 23 * kShopSystemsHour, false},
        Case{"expired 24 h ago", "repeat", -1, 24 * kShopSystemsHour, true},
        Case{"bought 26 h, expired 24 h ago", "repeat", 26 * kShopSystemsHour, 24 * kShopSystemsHour, true},
        Case{"bought 24 h, expired 26 h ago", "repeat", 24 * kShopSystemsHour, 26 * kShopSystemsHour, true},
        Case{"bought 23 h, expired 26 h ago", "repeat", 23 * kShopSystemsHour, 26 * kShopSystemsHour, false},
        Case{"never", "repeat", -1, -1, false},
        Case{"only expired, for non-buyers", "repeat_once", -1, 30 * kShopSystemsHour, true},
        Case{"bought, for non-buyers", "repeat_once", 30 * kShopSystemsHour, -1, false}}) {
    SCOPED_TRACE(c.name);
    // The cases share one set of contexts, so the record and any live offer of the case before are
    // cleared first.
    contexts.meta().ReplacePurchasedProducts({}, {});
    if (MetaEntity* live = Live(c.offer)) live->Destroy();
    if (c.boughtAgo >= 0)
      PurchasedProductsExtensions::AddPurchasedProduct(contexts.meta(), c.offer, start.AddSeconds(-c.boughtAgo));
    if (c.expiredAgo >= 0)
      PurchasedProductsExtensions::AddExpiredProduct(contexts.meta(), c.offer, start.AddSeconds(-c.expiredAgo));
    // Only the first case starts the systems, after its record is in place; the later ones reuse
    // them.
    if (!systems) Start();
    contexts.meta().CreateEntity()->isRefreshRepeatingOffers(true);
    Frame();
    EXPECT_EQ(Live(c.offer) != nullptr, c.back);
    FunctionData call;
    call.item = c.offer;
    const bool ready = IsRepeatedOfferReadyVSF().Execute(&call).As<bool>();
    // The script function and the refresh differ in one case: an offer never bought nor expired
    // counts as ready, yet the refresh does not create it.
    EXPECT_EQ(ready, c.back || (c.boughtAgo < 0 && c.expiredAgo < 0));
  }
  EXPECT_EQ(contexts.meta().GetGroup(MetaMatcher::RefreshRepeatingOffers()).count(), 0u);
}

TEST_F(ShopSystemsTest, OlderPurchaseLayoutsMergeIntoTheRecord) {
  Json dates = Json::array();
  for (int i = 1; i <= 12; ++i) dates.push_back(DateTime::FromUnixSeconds(i).ToIsoString());
  Json seven = Json::array();
  for (int i = 100; i < 107; ++i) seven.push_back(DateTime::FromUnixSeconds(i).ToIsoString());
  ShopData data;
  // Three layouts at once: "products" with a count and recent dates, and two older ones that hold
  // bare lists of dates.
  FromJson(Json{{"products", {{"kept", {{"totalCount", 7}, {"lastPurchases", seven}}}}},
                {"purchasedProducts", {{"older", dates}}},
                {"historical", {{"kept", dates}}}},
           data);
  data.Load();
  const auto& products = contexts.meta().purchasedProducts().products;
  const auto& older = products.at("older");
  // All 12 dates are counted, but only the last ten are kept, so the list begins at second 3.
  EXPECT_EQ(older.totalCount, 12);
  ASSERT_EQ(older.lastPurchases.size(), 10u);
  EXPECT_EQ(older.lastPurchases.front(), DateTime::FromUnixSeconds(3));
  const auto& kept = products.at("kept");
  // 7 already recorded plus 12 historical purchases make 19.
  EXPECT_EQ(kept.totalCount, 19);
  ASSERT_EQ(kept.lastPurchases.size(), 10u);
  // The seven recorded dates keep places 0 to 6. The older list is cut to its last ten, seconds 3
  // to 12, and fills the three free places with 3, 4 and 5, so the merged list is not in date
  // order.
  EXPECT_EQ(kept.lastPurchases[7], DateTime::FromUnixSeconds(3)) << "the first three of the last ten";
  EXPECT_EQ(kept.lastPurchases[9], DateTime::FromUnixSeconds(5));
}

}  // namespace
