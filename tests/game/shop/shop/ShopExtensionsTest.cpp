/*
 * Checks the rules that decide whether a shop product can be bought, which products are on offer,
 * and what the shop's script functions return. Product limits come from the JSON configuration and
 * past purchases from the component in the meta context, which the fixture starts empty for each
 * test. Some products also name a purchase script, and small test functions stand in for these so
 * that their calls can be counted. Script functions get the product through FunctionData's item
 * and hand extra values back through its returnData. The last test works out gold amounts from
 * plant upgrade costs.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/rewards/RewardScriptFunctions.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ScriptError.h"
#include "framework/script/VelkScript.h"
#include "game/shop/shop/ShopExtensions.h"
#include "game/shop/shop/ShopScriptFunctions.h"
#include "generated/ConfigEntity.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "save/PurchasedProductsExtensions.h"
#include "support/EngineFixture.h"

namespace {

// Shared by all tests because the script function object is created by VelkScript, out of a test's
// reach. It is set to zero before each case that reads it.
int scriptRuns = 0;

// A purchase script: true, storing "remaining_amount" when given `stores`.
class TestAllowVSF final : public AbstractVelkScriptFunction {
 public:
  ScriptValue Execute(FunctionData* data) const override {
    ++scriptRuns;
    // Only one product id gets a stored amount, so two products with the same limit and script
    // show the difference between a script that reports a remainder and one that does not.
    if (data->item == "scripted_stores") data->returnData.Set("remaining_amount", ScriptValue(7));
    return ScriptValue(true);
  }
};
// Returns a number where the purchase rule expects a boolean.
class TestNumberVSF final : public AbstractVelkScriptFunction {
 public:
  ScriptValue Execute(FunctionData*) const override { return ScriptValue(3); }
};

// The limits are chosen for the cases below: 0 is sold out from the start, -1 sets no limit, and
// positive values run down. In the plant entries, "late" comes before the plants that unlock
// earlier, which shows that the choice goes by level and not by position.
constexpr const char* kShopExtensionsConfig = R"json({
  "never": {"ShopProductConfig": {"purchaseAmount": 0, "purchasableFuncScript": "#TestAllow()"
}
}
, "four" : {"ShopProductConfig" : {"purchaseAmount" : 4}, "Tag" : {"tags" : "packs"}},
           "two" : {"ShopProductConfig" : {"purchaseAmount" : 2, "purchasableFuncScript" : "#TestAllow()"}},
                   "endless" : {"ShopProductConfig" : {"purchaseAmount" : -1}},
                               "scripted_stores"
    : {"ShopProductConfig" : {"purchaseAmount" : 5, "purchasableFuncScript" : "#TestAllow()"}},
      "scripted_silent" : {"ShopProductConfig" : {"purchaseAmount" : 5, "purchasableFuncScript" : "#TestAllow()"}},
                          "not_boolean"
    : {"ShopProductConfig" : {"purchaseAmount" : 5, "purchasableFuncScript" : "#TestNumber()"}},
      "timed" : {
        "ShopProductConfig" : {"purchaseAmount" : 1},
        "TimedShopProductConfig" : {"duration" : 60},
        "Tag" : {"tags" : "packs"}
      },
                "live_sold" : {"ShopProductConfig" : {"purchaseAmount" : 0}, "Tag" : {"tags" : "packs"}},
                              "gold_box"
    : {"ShopProductConfig" : {"purchaseAmount" : -1, "content" : "#AddCurrency(\"currency\":\"gold\",\"amount\":50)"}},
      "gold" : {
  "CurrencyConfig" : {}
}
, "late" : {"PlantConfig" : {"unlockLevel" : 5, "upgradeCosts" : [ 50, 100 ]}, "Tag" : {"tags" : "mixed"}},
           "wheat" : {"PlantConfig" : {"unlockLevel" : 1, "upgradeCosts" : [ 10, 20 ]}, "Tag" : {"tags" : "crops,mixed"}},
                     "corn" : {"PlantConfig" : {"unlockLevel" : 3, "upgradeCosts" : [ 30, 60 ]}, "Tag" : {"tags" : "crops,mixed"}},
                              "rice" : {"PlantConfig" : {"unlockLevel" : 5, "upgradeCosts" : [ 50, 100 ]}, "Tag" : {"tags" : "crops"}}
})json";

class ShopExtensionsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The contexts are one shared instance, so entities from another test would otherwise count
    // here.
    contexts.Reset();
    // The functions are registered before the configuration that names them is loaded, so their
    // names are known whether scripts are parsed on loading or on first use.
    VelkScript::AddFunction<TestAllowVSF>("TestAllow");
    VelkScript::AddFunction<TestNumberVSF>("TestNumber");
    VelkScript::AddFunction<AddCurrencyVelkScriptFunction>("AddCurrency");
    VelkScript::AddFunction<NoActiveOfferVSF>("NoActiveOffer");
    VelkScript::AddFunction<CanPurchaseInEventVSF>("CanPurchaseInEvent");
    VelkScript::AddFunction<GetDynamicGoldAmountVSF>("GetDynamicGoldAmount");
    ASSERT_TRUE(ConfigManager::LoadJsonData(kShopExtensionsConfig));
    contexts.meta().SetPurchasedProducts({}, {});
    scriptRuns = 0;
  }
  void TearDown() override {
    contexts.Reset();
    EngineTest::TearDown();
  }
  // Adds purchases and expiries one at a time through the same functions the game uses, since both
  // reduce what remains of a limit.
  void Record(const std::string& id, int bought, int expired) {
    for (int i = 0; i < bought; ++i) PurchasedProductsExtensions::AddPurchasedProduct(contexts.meta(), id, DateTime{});
    for (int i = 0; i < expired; ++i) PurchasedProductsExtensions::AddExpiredProduct(contexts.meta(), id, DateTime{});
  }
  const ConfigEntity& Config(const std::string& id) { return *ConfigManager::GetConfig(id); }

  Contexts& contexts = Contexts::sharedInstance();
};

TEST_F(ShopExtensionsTest, TheLimitCountsPurchasesAndExpiriesBeforeTheScriptDecides) {
  struct Case {
    const char* id;
    int bought, expired;
    bool can;
    int32_t remaining;
    int scriptRuns;
  };
  // The remainder is the limit less purchases and expiries: 4 - 2 - 1 = 1 for "four" and 2 - 1 - 1
  // = 0 for "two", whose script is then not run. "endless" gives -1 - 2 - 1 = -4 and can still be
  // bought. Once a script runs, its own amount replaces the remainder: 7 when stored, and 0 rather
  // than 5 - 1 = 4 when it stores nothing.
  for (const Case& c : {Case{"never", 0, 0, false, 0, 0}, Case{"four", 2, 1, true, 1, 0},
                        Case{"two", 1, 1, false, 0, 0}, Case{"endless", 2, 1, true, -4, 0},
                        Case{"scripted_stores", 1, 0, true, 7, 1}, Case{"scripted_silent", 1, 0, true, 0, 1}}) {
    SCOPED_TRACE(c.id);
    contexts.meta().ReplacePurchasedProducts({}, {});
    Record(c.id, c.bought, c.expired);
    scriptRuns = 0;
    // No case expects 99, so the check also proves that the function writes the value, even when
    // it refuses.
    int32_t remaining = 99;
    EXPECT_EQ(ShopExtensions::CanPurchaseProduct(Config(c.id), remaining), c.can);
    EXPECT_EQ(remaining, c.remaining);
    EXPECT_EQ(scriptRuns, c.scriptRuns);
  }
}

TEST_F(ShopExtensionsTest, ANonBooleanScriptOrANonProductStopsTheRule) {
  int32_t remaining = 0;
  EXPECT_ANY_THROW(ShopExtensions::CanPurchaseProduct(Config("not_boolean"), remaining));
  // "gold" exists in the configuration but has no ShopProductConfig, which is an error and not a
  // plain refusal.
  EXPECT_THROW(ShopExtensions::CanPurchaseProduct(Config("gold"), remaining), std::invalid_argument);
}

TEST_F(ShopExtensionsTest, TheRecordKeepsTheLastTenDatesAndTheWholeCount) {
  // A fresh player without a record gets one.
  contexts.meta().RemovePurchasedProducts();
  // Eleven purchases dated 1 to 11 go one past the ten dates kept. The date 1 drops out, leaving 2
  // at the front and 11 at the back, while the total still says 11.
  for (int i = 1; i <= 11; ++i)
    PurchasedProductsExtensions::AddPurchasedProduct(contexts.meta(), "four", DateTime::FromUnixSeconds(i));
  const auto& data = contexts.meta().purchasedProducts().products.at("four");
  EXPECT_EQ(data.totalCount, 11);
  ASSERT_EQ(data.lastPurchases.size(), 10u);
  EXPECT_EQ(data.lastPurchases.front(), DateTime::FromUnixSeconds(2));
  EXPECT_EQ(data.lastPurchases.back(), DateTime::FromUnixSeconds(11));
}

TEST_F(ShopExtensionsTest, ActiveProductsAreLiveOnesAndPlainOnesTheRuleAllows) {
  // "live_sold" has a limit of 0, so the purchase rule alone would leave it out; its live entity
  // is what puts it on the list. "four" needs no entity because it is not timed.
  MetaEntity* live = contexts.meta().CreateEntity();
  live->AddUniqueId("live_sold");
  live->isShopProduct(true);
  std::vector<std::string> ids;
  for (const ConfigEntity* product : ShopExtensions::GetActiveProducts("packs")) ids.push_back(product->uniqueId().id);
  EXPECT_EQ(ids, (std::vector<std::string>{"four", "live_sold"})) << "a timed product needs its entity";
  EXPECT_TRUE(ShopExtensions::GetActiveProducts("nothing").empty());
}

TEST_F(ShopExtensionsTest, ThePreviewDescribesTheContentAndGrantsNothing) {
  // A product without content has no preview at all, which differs from an empty one.
  EXPECT_FALSE(ShopExtensions::GetProductRewards(Config("four")).has_value());
  const auto preview = ShopExtensions::GetProductRewards(Config("gold_box"), 5);
  ASSERT_TRUE(preview.has_value());
  EXPECT_EQ(preview->totalDict.at("gold"), 50);
}

TEST_F(ShopExtensionsTest, NoActiveOfferHidesBesideAnOfferOrWhenItsOwnProductSoldOut) {
  // The same function is tried with a tag that has an active product and with one that no product
  // carries.
  const auto packs = VelkScript::ParseFunction(R"(#NoActiveOffer("tag":"packs"))");
  const auto nothing = VelkScript::ParseFunction(R"(#NoActiveOffer("tag":"nothing"))");
  FunctionData call;
  EXPECT_FALSE(packs->Execute(&call).As<bool>()) << "\"four\" is on offer";
  EXPECT_TRUE(nothing->Execute(&call).As<bool>());
  // The tag still has no active product, so the answer turns false only because of the item, whose
  // limit is 0.
  call.item = "never";
  EXPECT_FALSE(nothing->Execute(&call).As<bool>()) << "sold out";
}

TEST_F(ShopExtensionsTest, InAnEventTheProductSellsItsAmountPerEvent) {
  const auto inEvent = VelkScript::ParseFunction(R"(#CanPurchaseInEvent("amount":2))");
  // No event world is set yet, so the script refuses and stores no remainder, not even a zero.
  FunctionData outside;
  outside.item = "four";
  EXPECT_FALSE(inEvent->Execute(&outside).As<bool>());
  EXPECT_EQ(outside.returnData.Find("remaining_amount"), nullptr);

  // The world's name matches the unique id given to the entity below, which is how the metrics of
  // the running event are found.
  contexts.game().SetInGameEventWorld("event");
  MetaEntity* event = contexts.meta().CreateEntity();
  event->AddUniqueId("event");
  InGameEventMetricsComponent_Data metrics;
  // Three sold against an amount of 2 leaves 2 - 3 = -1; the remainder is reported as it is and
  // not raised to zero. The count comes from the event's metrics, as the general purchase record
  // is empty here.
  metrics.purchasedProducts = OrderedMap<std::string, int32_t>{{"four", 3}};
  event->AddInGameEventMetrics(metrics);
  FunctionData inside;
  inside.item = "four";
  EXPECT_FALSE(inEvent->Execute(&inside).As<bool>());
  int32_t remaining = 0;
  inside.GetReturnData("remaining_amount", remaining);
  EXPECT_EQ(remaining, -1);
  // The event is still running, so only the empty item can cause this refusal.
  FunctionData none;
  EXPECT_FALSE(inEvent->Execute(&none).As<bool>()) << "no item";
}

}  // namespace

// A plant counts when its unlock level is below the given level, and the highest of these is
// chosen; an equal level is not enough. If none qualifies, the plant that unlocks first is used.
// The gold is that plant's upgrade cost at the index times both modifiers.
TEST_F(ShopExtensionsTest, DynamicGoldFollowsTheNewestPlantUnlockedBeforeTheLevel) {
  struct Case {
    std::string tag;
    int level;
    double gold;
  };
  // Upgrade 1 of the chosen plant, x1.5 x2.
  for (const Case& c : std::vector<Case>{{"crops", 5, 180},   // corn, though rice unlocks at 5
                                         {"crops", 4, 180},   // corn: nothing unlocks at 4
                                         {"crops", 1, 60},    // wheat unlocks exactly at 1
                                         {"crops", 0, 60},    // nothing before: the first plant
                                         {"crops", 9, 300},   // rice
                                         {"mixed", 4, 180}})  // a later plant listed first changes nothing
  {
    FunctionData call;
    const auto gold =
        VelkScript::ParseFunction(R"(#GetDynamicGoldAmount("level":)" + std::to_string(c.level) + R"(,"tag":")" +
                                  c.tag + R"(","upgradeIndex":1,"baseModifier":1.5,"packModifier":2))");
    // For "crops" at level 5, rice unlocks at 5 and is left out, so corn gives 60 * 1.5 * 2 = 180.
    // At level 9 rice gives 100 * 3 = 300, and at level 0 wheat gives 20 * 3 = 60.
    EXPECT_DOUBLE_EQ(gold->Execute(&call).As<double>(), c.gold) << c.tag << " at level " << c.level;
  }
  // Each plant has two upgrade costs, at index 0 and 1, so index 2 lies just past the end and
  // raises a script error.
  const auto beyond = VelkScript::ParseFunction(
      R"(#GetDynamicGoldAmount("level":3,"tag":"crops","upgradeIndex":2,"baseModifier":1,"packModifier":1))");
  // The index is valid here, but the products tagged "packs" have no PlantConfig to take a cost
  // from.
  const auto notPlants = VelkScript::ParseFunction(
      R"(#GetDynamicGoldAmount("level":3,"tag":"packs","upgradeIndex":0,"baseModifier":1,"packModifier":1))");
  FunctionData call;
  EXPECT_THROW(beyond->Execute(&call), ScriptError);
  EXPECT_THROW(notPlants->Execute(&call), ScriptError);
}
