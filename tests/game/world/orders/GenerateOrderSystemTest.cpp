/*
 * Checks how new orders are drafted: how many are open at once, which plants or products they ask
 * for and in what amounts, and when a rich trader or a blocker order appears. Tests go in by two
 * ways: Request leaves a GenerateOrder entity and runs the system, which tops up the open orders,
 * while Draft fills a single entity directly. Many choices are random, so tests either set a
 * chance to 1 or repeat the draft and look at the spread. The last test covers the separate system
 * that unlocks multi-order.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/world/orders/GenerateOrderSystem.h"
#include "game/world/orders/OrderFixture.h"
#include "game/world/orders/UnlockMultiOrderSystem.h"
#include "generated/game/island/production/production.ecs.h"

namespace {

using orders_testing::Requirements;

class GenerateOrder : public orders_testing::OrderTest {
 protected:
  void SetUp() override {
    OrderTest::SetUp();
    system = std::make_unique<GenerateOrderSystem>(contexts);
  }
  void TearDown() override {
    system.reset();
    OrderTest::TearDown();
  }
  // The request is an entity of its own, which the system consumes even when there is no room for
  // another order.
  void Request() {
    game().CreateEntity()->isGenerateOrder(true);
    system->Execute();
  }
  // Drafts onto a fresh entity and hands it back.
  GameEntity* Draft(bool forcePlant = false) {
    // Goes past the limit of open orders that Request obeys. The drafted order counts as open
    // until it is destroyed, so tests that repeat a draft must remove it or it will sway the next
    // one.
    GameEntity* entity = game().CreateEntity();
    system->GenerateOrder(*entity, forcePlant);
    return entity;
  }
  // Only clears the orders away: no warehouse is touched and nothing is paid. EndFrame follows so
  // that the flagged entities are gone before the next case counts them.
  void CompleteAll() {
    for (GameEntity* order : OpenOrders()) order->isDestroyed(true);
    EndFrame();
  }

  std::unique_ptr<GenerateOrderSystem> system;
};

TEST_F(GenerateOrder, ARequestTopsTheOpenOrdersUpToFour) {
  MakePlants(3);
  // With 0, 3 or 4 orders open, 4, 1 or 0 are added.
  for (int open : {0, 3, 4}) {
    CompleteAll();
    for (int i = 0; i < open; ++i) MakeOrder({{"pa_a", 3}});
    Request();
    EXPECT_EQ(OpenOrders().size(), 4u) << open;
    EXPECT_EQ(game().GetGroup(GameMatcher::GenerateOrder()).count(), 0u) << open;
  }
  CompleteAll();
  Request();
  for (GameEntity* order : OpenOrders()) {
    EXPECT_TRUE(order->isPlantOrder());
    EXPECT_EQ(order->uniqueId().id.size(), 36u);  // a GUID
  }
}

TEST_F(GenerateOrder, PlantOrdersPreferTheLeastAskedPlants) {
  MakePlants(2);
  MakeOrder({{"pa_a", 3}});
  MakeOrder({{"pa_a", 4}});
  for (int i = 0; i < 20; ++i) {
    GameEntity* order = Draft();
    ASSERT_TRUE(order->hasOrder());
    // The amount is random, so it is compared with itself; what is tested is that pa_b is the sole
    // key.
    EXPECT_EQ(order->order().requirements, (Requirements{{"pa_b", order->order().requirements.at("pa_b")}}));
    // Left open, two drafts for pa_b would draw level with the two orders for pa_a, and pa_b would
    // no longer be the least asked.
    order->Destroy();
  }
}

TEST_F(GenerateOrder, AmountsAndKindsStayWithinTheRow) {
  MakePlants(6);
  Row().orderMaxType = 2;
  std::set<int32_t> amounts;
  std::set<size_t> kinds;
  // The upper amount is exclusive and the upper number of kinds inclusive: 3 to 5 yields 3 and 4,
  // while 1 to 2 yields both 1 and 2. Two hundred drafts make it all but certain that each value
  // turns up.
  for (int i = 0; i < 200; ++i) {
    GameEntity* order = Draft();
    kinds.insert(order->order().requirements.size());
    for (const auto& [id, amount] : order->order().requirements) amounts.insert(amount);
    order->Destroy();
  }
  EXPECT_EQ(amounts, (std::set<int32_t>{3, 4}));
  EXPECT_EQ(kinds, (std::set<size_t>{1, 2}));
}

TEST_F(GenerateOrder, TheRichTraderComesAfterLevelThreeAloneAndNeverAsTheBlocker) {
  MakePlants(6);
  // A certain chance leaves the level, the open trader and the blocker as the only things that can
  // keep the trader away.
  Row().richTraderChance = 1;
  struct Case {
    int32_t level;
    bool traderOpen;
    double xp;  // 99 makes the next order the blocker
    bool rich;
  };
  const std::vector<Case> cases = {
      {3, false, 0, false}, {4, false, 0, true}, {4, true, 0, false}, {5, false, 99, false}};
  for (const Case& c : cases) {
    CompleteAll();
    meta().ReplacePlayerLevel(c.level);
    CurrencyExtensions::SetCurrency(meta(), "xp", c.xp);
    if (c.traderOpen) MakeOrder({{"pa_f", 3}})->isRichTrader(true);
    GameEntity* order = Draft();
    EXPECT_EQ(order->isRichTrader(), c.rich) << c.level;
    if (c.rich) {
      for (const auto& [id, amount] : order->order().requirements)
        EXPECT_TRUE(amount == 4 || amount == 6) << amount;  // trunc(1.5 x 3 or 4)
    }
    order->isDestroyed(true);
  }
}

TEST_F(GenerateOrder, TheOrderThatReachesTheNextLevelBlocksTheMainIslandUntilAllAreDone) {
  MakePlants(2);
  meta().ReplacePlayerLevel(2);
  // Level 2 needs 4 xp. With 2 in hand and 1 due from the open order, the next order brings the
  // fourth and so becomes the last. No further order is drafted, which is why only two are open.
  CurrencyExtensions::SetCurrency(meta(), "xp", 2);
  Stock({{"pa_a", 3}, {"pa_b", 4}, {"df_product_bread", 2}});
  GameEntity* open = MakeOrder({{"pa_a", 3}});

  Request();
  std::vector<GameEntity*> orders = OpenOrders();
  ASSERT_EQ(orders.size(), 2u);
  GameEntity* blocker = orders[0] == open ? orders[1] : orders[0];
  // The 7 is the stored plants, 3 + 4; the two breads are not counted.
  EXPECT_EQ(blocker->order().requirements, (Requirements{{"all_materials", 16}}));  // 7 + trunc(1.5 x 3 x 2)
  EXPECT_TRUE(blocker->blockerOrder().lastOrder);
  EXPECT_FALSE(blocker->isRichTrader());
  EXPECT_FALSE(open->blockerOrder().lastOrder);

  blocker->isDestroyed(true);
  EndFrame();
  // The earlier order still carries its blocker mark, so the request adds nothing although there
  // is room for three more.
  Request();
  EXPECT_EQ(OpenOrders().size(), 1u);

  // The player levelled up with the last of them.
  CompleteAll();
  meta().ReplacePlayerLevel(3);
  CurrencyExtensions::SetCurrency(meta(), "xp", 0);
  Request();
  // Level 3 needs 6 xp and four orders bring only 4, so none of the new ones is the last.
  EXPECT_EQ(OpenOrders().size(), 4u);
  EXPECT_EQ(game().GetGroup(GameMatcher::BlockerOrder()).count(), 0u);
}

TEST_F(GenerateOrder, NoBlockerAwayFromTheMainIsland) {
  MakePlants(2);
  game().ReplaceWorld("w_side");
  CurrencyExtensions::SetCurrency(meta(), "xp", 99);
  Request();
  EXPECT_EQ(OpenOrders().size(), 4u);
  EXPECT_EQ(game().GetGroup(GameMatcher::BlockerOrder()).count(), 0u);
}

TEST_F(GenerateOrder, TheFirstProductOrderAsksOneRaspberryJuiceAndWaitsForItsCompletion) {
  MakePlants(2);
  ConfigManager::GetConfig("production_config")->productionConfig().unlockLevel = 1;
  Row().productOrderChance = 0.5f;
  Row().productOrderMaxCount = 2;
  // The draw is certain here in spite of the chance of 0.5, because no product order has been
  // completed yet.
  GameEntity* product = Draft();
  EXPECT_TRUE(product->isProductOrder());
  EXPECT_TRUE(product->isCustomerOrder());
  EXPECT_EQ(product->order().requirements, (Requirements{{"df_product_raspberry_juice", 1}}));
  // The count of completed product orders is still 0 and the first one is open, so the drafts that
  // follow ask for plants, although the row allows two product orders.
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(Draft()->isPlantOrder());
}

TEST_F(GenerateOrder, TooFewProductsFallBackToAPlantOrder) {
  MakePlants(2);
  meta().stats().data.completedProductOrderAmount = 1;
  Row().productOrderChance = 1;
  // The row wants exactly three kinds of product where the configuration has two.
  Row().productOrderMaxCount = 4;
  Row().productOrderMinType = 3;
  Row().productOrderMaxType = 3;
  GameEntity* order = Draft();
  EXPECT_TRUE(order->isPlantOrder());
  EXPECT_FALSE(order->isProductOrder());
}

TEST_F(GenerateOrder, WithoutUnlockedPlantsNothingIsDrafted) {
  // All twelve plants exist but are locked. The request has to vanish as well, or the entity count
  // below would be 2.
  MakePlants(0);
  Request();
  EXPECT_TRUE(OpenOrders().empty());
  EXPECT_EQ(game().count(), 1u);  // the world alone: no empty order lingers
}

// The unlock level is 3. The flag is set once that level is reached and is not taken back when the
// level drops to 1.
TEST_F(GenerateOrder, MultiOrderUnlocksAtItsLevelAndStays) {
  UnlockMultiOrderSystem unlock(contexts);
  unlock.Initialize();
  EXPECT_FALSE(meta().isMultiOrderUnlocked());
  meta().ReplacePlayerLevel(2);
  unlock.Execute();
  EXPECT_FALSE(meta().isMultiOrderUnlocked());
  meta().ReplacePlayerLevel(3);
  unlock.Execute();
  EXPECT_TRUE(meta().isMultiOrderUnlocked());
  meta().ReplacePlayerLevel(1);
  unlock.Execute();
  EXPECT_TRUE(meta().isMultiOrderUnlocked());

  // A fresh start above the unlock level: the reset has dropped the flag, and Initialize alone
  // must set it, with no Execute.
  contexts.Reset();
  ASSERT_TRUE(ConfigManager::LoadJsonData(orders_testing::kConfig));
  meta().SetPlayerLevel(4);
  UnlockMultiOrderSystem(contexts).Initialize();
  EXPECT_TRUE(meta().isMultiOrderUnlocked());
}

}  // namespace
