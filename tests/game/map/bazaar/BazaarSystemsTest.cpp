/*
 * Takes the bazaar through its life: created once its feature is unlocked, filled with offers,
 * refreshed at midnight UTC and bought from, and checks the script that picks a random player
 * item. The initializing system creates an empty building, the refresh system rolls its offers,
 * and the purchase system handles a request placed on the building's entity, so the systems have
 * to run in that order. The wall clock is set by hand, which makes the time of each refresh exact.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/rewards/RewardScriptFunctions.h"
#include "core/unlocks/MetaFeatureUnlockExtensions.h"
#include "core/unlocks/MetaFeatures.h"
#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "framework/script/VelkScript.h"
#include "game/map/bazaar/BazaarSystems.h"
#include "game/map/bazaar/RandomPlayerItemVSF.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/map/bazaar/bazaar.ecs.h"
#include "platform/engine/Engine.h"
#include "support/Currencies.h"
#include "support/EngineFixture.h"
#include "ui/popups/RewardPopupProperties.h"
#include "ui/registry/UIViews.h"

namespace {

// Three paid slots of gold, the middle one with an empty pool.
constexpr const char* kBazaarSystemsConfig = R"json({
  "bazaar": {"BazaarConfig": {"products": {
    "0": {"cost": 5, "rewardPool": [{"reward": "#AddCurrency(\"currency\":\"gold\",\"amount\":100)", "weight": 1}]},
    "1": {"cost": 7, "rewardPool": []},
    "2": {"cost": 9, "rewardPool": [
      {"reward": "#AddCurrency(\"currency\":\"gold\",\"amount\":1)", "weight": 0},
      {"reward": "#AddCurrency(\"currency\":\"gold\",\"amount\":300)", "weight": 1}]}},
    "mysteryRewards": ["#AddCurrency(\"currency\":\"gold\",\"amount\":1)", "#AddCurrency(\"currency\":\"gold\",\"amount\":2)"]}},
  "it_a": {"Tag": {"tags": "basic_item"}},
  "it_b": {"Tag": {"tags": "basic_item"}},
  "it_c": {"Tag": {"tags": "basic_item"}}
})json";

// 2026-01-01T15:00:00Z.
constexpr double kAfternoon = 1767279600;

class Bazaar : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    contexts.Reset();
    // The rewards in the config are script calls, so the function has to be registered before an
    // offer can be rolled or granted.
    VelkScript::AddFunction<AddCurrencyVelkScriptFunction>("AddCurrency");
    ConfigManager::LoadJsonData(kBazaarSystemsConfig);
    testing_support::MakeCurrency(contexts, "gold", 0);
    // The 20 diamonds pay for the purchases; gold starts at 0 so that its balance shows exactly
    // what was granted.
    testing_support::MakeCurrency(contexts, "diamond", 20);
    engine().wallClock().SetManual(kAfternoon);
  }
  void TearDown() override {
    UIViews::Popup::Reward.ClearShown();
    contexts.Reset();
    EngineTest::TearDown();
  }
  MetaContext& meta() { return contexts.meta(); }

  Contexts& contexts = Contexts::sharedInstance();
};

TEST_F(Bazaar, OpensWithItsFeatureAndRefreshesAtEachUniversalMidnight) {
  InitializeBazaarSystem init(contexts);
  RefreshBazaarSystem refresh(contexts);
  init.Initialize();
  EXPECT_FALSE(meta().hasBazaarMapBuilding()) << "feature locked";
  MetaFeatureUnlockExtensions::UnlockMetaFeature(meta(), MetaFeatures::BAZAAR.ID());
  // Unlocking alone creates nothing. The system has to run again to notice it, and the offers stay
  // empty until the refresh.
  init.Execute();
  ASSERT_TRUE(meta().hasBazaarMapBuilding());
  EXPECT_TRUE(meta().bazaarMapBuilding().products.empty());
  refresh.Execute();
  const BazaarMapBuildingComponent& bazaar = meta().bazaarMapBuilding();
  // From 15:00 it is 9 hours to the next midnight UTC.
  EXPECT_EQ(bazaar.resetDate, DateTime::FromUnixSeconds(kAfternoon + 9 * 3600));
  // Slots "0" and "2" yield offers and slot "1" is skipped without leaving a gap, so the offer at
  // index 1 comes from slot "2".
  ASSERT_EQ(bazaar.products.size(), 2u) << "the empty pool yields no offer";
  EXPECT_EQ(bazaar.products[0].id, "gold");
  EXPECT_DOUBLE_EQ(bazaar.products[0].amount, 100);
  EXPECT_DOUBLE_EQ(bazaar.products[1].amount, 300) << "weight 0 is not drawn";
  EXPECT_DOUBLE_EQ(CurrencyExtensions::GetCurrency(meta(), "gold"), 0) << "the roll grants nothing";

  engine().wallClock().SetManual(kAfternoon + 9 * 3600 - 1);
  // The claimed flag serves as a marker. A refresh resets it, so it shows whether one took place:
  // it survives one second before midnight and is gone at midnight itself.
  meta().bazaarMapBuildingEntity()->ReplaceBazaarMapBuilding(bazaar.resetDate, bazaar.products, 0, true);
  refresh.Execute();
  EXPECT_TRUE(meta().bazaarMapBuilding().isMysteryRewardClaimed) << "not due yet";
  engine().wallClock().SetManual(kAfternoon + 9 * 3600);
  refresh.Execute();
  EXPECT_FALSE(meta().bazaarMapBuilding().isMysteryRewardClaimed);
  // 33 hours after 15:00 is the midnight after that, a full day past the one just reached.
  EXPECT_EQ(meta().bazaarMapBuilding().resetDate, DateTime::FromUnixSeconds(kAfternoon + 33 * 3600));
}

TEST_F(Bazaar, AnOfferSellsOnceForItsSlotsPrice) {
  MetaFeatureUnlockExtensions::UnlockMetaFeature(meta(), MetaFeatures::BAZAAR.ID());
  InitializeBazaarSystem init(contexts);
  RefreshBazaarSystem refresh(contexts);
  PurchaseBazaarProductSystem purchase(contexts);
  // The feature is already unlocked, so Initialize creates the building itself and the refresh can
  // fill it straight away.
  init.Initialize();
  refresh.Execute();
  MetaEntity* bazaar = meta().bazaarMapBuildingEntity();
  struct Case {
    int32_t index;
    double diamonds;
    double gold;
    const char* why;
  };
  // The cases run in order on the same balances, so the amounts are running totals. The first
  // leaves 20 - 5 = 15 diamonds, two refusals change nothing, and the last leaves 15 - 7 = 8 and
  // adds 300 gold to the 100. The price goes by the offer's place in the list, so the offer rolled
  // from slot "2" costs 7 and not 9.
  const Case cases[] = {
      {0, 15, 100, "bought"},
      {0, 15, 100, "bought already: refused, nothing spent"},
      {5, 15, 100, "no such offer"},
      {1, 8, 400, "slot 1's price for the second offer"},
  };
  for (const Case& c : cases) {
    bazaar->ReplacePurchaseBazaarProduct(c.index);
    purchase.Execute();
    // A request is removed whether it was granted or refused; one left behind would be tried again
    // on the next run.
    EXPECT_FALSE(bazaar->hasPurchaseBazaarProduct()) << c.why;
    EXPECT_DOUBLE_EQ(CurrencyExtensions::GetCurrency(meta(), "diamond"), c.diamonds) << c.why;
    EXPECT_DOUBLE_EQ(CurrencyExtensions::GetCurrency(meta(), "gold"), c.gold) << c.why;
  }
  EXPECT_TRUE(meta().bazaarMapBuilding().products[1].isPurchased);
  // Two of the four requests succeeded, and only those open a popup.
  EXPECT_EQ(UIViews::Popup::Reward.Shown().size(), 2u);
  // Unaffordable: the request goes, nothing changes.
  meta().bazaarMapBuildingEntity()->ReplaceBazaarMapBuilding(
      meta().bazaarMapBuilding().resetDate, {{BazaarMapBuildingComponent_Data::Type::Currency, "gold", {}, 1, false}},
      0, false);
  // 4 diamonds are one short of the 5 that the first slot costs.
  CurrencyExtensions::SetCurrency(meta(), "diamond", 4);
  bazaar->ReplacePurchaseBazaarProduct(0);
  purchase.Execute();
  EXPECT_FALSE(meta().bazaarMapBuilding().products[0].isPurchased);
  EXPECT_DOUBLE_EQ(CurrencyExtensions::GetCurrency(meta(), "diamond"), 4);
}

TEST_F(Bazaar, RandomPlayerItemRepeatsWithASeedAndLeavesTheGeneratorAlone) {
  RandomPlayerItemVSF pick;
  FunctionData seeded;
  seeded.seed = 42;
  engine::Random& random = engine::Engine::Current().random();
  const auto before = random.GetState();
  const ScriptValue first = pick.Execute(&seeded);
  // A seeded pick must not advance the shared generator, or it would change the random results of
  // everything else that draws from it.
  EXPECT_EQ(random.GetState(), before);
  const ScriptValue second = pick.Execute(&seeded);
  EXPECT_EQ(first.As<std::string>(), second.As<std::string>());
  // Searching backwards from position 0 can match only at the start, so this tests the prefix.
  // Nothing is owned yet, so any of the three items is a valid pick.
  EXPECT_EQ(first.As<std::string>().rfind("it_", 0), 0u);
  // Two of one item make it the only favourite.
  for (int i = 0; i < 2; ++i) meta().CreateEntity()->AddConfigId("it_c");
  // Several seeds have to agree, because a single one could hit "it_c" by chance.
  for (int32_t seed = 0; seed < 5; ++seed) {
    FunctionData record;
    record.seed = seed;
    EXPECT_EQ(pick.Execute(&record).As<std::string>(), "it_c");
  }
}

}  // namespace
