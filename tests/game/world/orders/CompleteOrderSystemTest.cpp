/*
 * Checks how orders are completed: what an order asks after the hero's reduction, whether the
 * warehouse covers it, how stock is spent and what gold and xp come back. Some tests call the
 * static calculation helpers directly; others attach a CompleteOrder component to an order, run
 * the system once and read the warehouse, the currencies, the counters and the GenerateOrder
 * request left behind. That state lives in the shared contexts which the base fixture rebuilds, so
 * the system is created after that and released before they are reset. The last test chains
 * drafting, completion, level-up and board growth in one loop.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/player_level/PlayerLevelUpSystem.h"
#include "core/tutorial/TutorialEvents.h"
#include "framework/script/FunctionData.h"
#include "framework/utils/Dbg.h"
#include "game/island/board/UpgradeBoardSystem.h"
#include "game/island/warehouse/WarehouseExtensions.h"
#include "game/world/level/WorldExtensions.h"
#include "game/world/orders/CompleteOrderSystem.h"
#include "game/world/orders/GenerateOrderSystem.h"
#include "game/world/orders/GetMaxOrderRewardVSF.h"
#include "game/world/orders/OrderExtensions.h"
#include "game/world/orders/OrderFixture.h"
#include "game/world/orders/OrderViewModel.h"
#include "generated/game/island/board/board.ecs.h"
#include "generated/game/island/building_unlocks/building_unlocks.ecs.h"
#include "generated/game/map/map_progression/map_progression.ecs.h"
#include "platform/engine/GameObject.h"
#include "tests/game/tasks/tutorial/TutorialEventRecorder.h"
#include "ui/popups/LevelUpPopupProperties.h"
#include "ui/registry/UIViews.h"
#include "ui/utils/UIHelper.h"

namespace {

using orders_testing::Requirements;

class CompleteOrder : public orders_testing::OrderTest {
 protected:
  void SetUp() override {
    OrderTest::SetUp();
    // The flag is global and one test reads the log, so it is on for the test's length and
    // TearDown puts it back to false.
    Dbg::isLoggable = true;
    system = std::make_unique<CompleteOrderSystem>(contexts, nullptr);
  }
  void TearDown() override {
    // The system was built on the contexts, so it goes before the base TearDown resets them.
    system.reset();
    // A level reached opens its popup, which without a UI scene stays open until forgotten.
    UIViews::Popup::LevelUp.ClearShown();
    Dbg::isLoggable = false;
    OrderTest::TearDown();
  }
  // Puts the request on the order and runs the system once. Afterwards the order has either lost
  // the component, when the stock was short, or is flagged destroyed. It is still a valid pointer
  // then, because the removal waits for EndFrame.
  void Ask(GameEntity* order, bool skip = false) {
    order->AddCompleteOrder(engine::Vec2{0.5f, 0.5f}, skip);
    system->Execute();
  }

  std::unique_ptr<CompleteOrderSystem> system;
};

// Each amount is cut by a quarter, then truncated: 6 gives 4.5 and so 4, 10 gives 7.5 and so 7. An
// amount of 1 would fall to 0 and is held at 1.
TEST_F(CompleteOrder, TheHerosReductionShrinksEachAmountButNeverBelowOne) {
  SetHeroStat(HeroStatTypes::ORDER_REQ_REDUCE, 0.25);
  OrderComponent order;
  order.requirements = Requirements{{"pa_a", 6}, {"pa_b", 1}, {"pa_c", 10}, {"all_materials", 8}};
  EXPECT_EQ(OrderExtensions::GetOrderRequirements(order),
            (Requirements{{"pa_a", 4}, {"pa_b", 1}, {"pa_c", 7}, {"all_materials", 6}}));
  // The reduced amounts are a copy. Had the reduction been written into the order, each later read
  // would shrink it again.
  EXPECT_EQ(order.requirements.at("pa_a"), 6);
}

TEST_F(CompleteOrder, CoverageCountsEveryStoredPlantForAllMaterials) {
  Stock({{"pa_a", 3}, {"pa_b", 4}, {"df_product_bread", 5}});
  struct Case {
    Requirements requirements;
    bool covered;
  };
  // The store holds 3 + 4 = 7 plants, so 7 of all_materials is covered and 8 is not, although five
  // breads lie there too. An id without an entry fails even at an amount of 0, while an empty list
  // of requirements counts as covered.
  const std::vector<Case> cases = {
      {{{"pa_a", 3}, {"pa_b", 4}}, true},
      {{{"pa_a", 4}}, false},
      {{{"all_materials", 7}}, true},
      {{{"all_materials", 8}}, false},
      {{{"df_product_bread", 5}}, true},
      {{{"pa_never", 0}}, false},
      {{}, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CompleteOrderSystem::IsAllRequirementsSatisfied(c.requirements), c.covered)
        << testing::PrintToString(c.requirements.size());
  // With no warehouse component at all, both the summed and the single lookup answer false.
  meta().RemoveWarehouse();
  EXPECT_FALSE(CompleteOrderSystem::IsAllRequirementsSatisfied({{"all_materials", 1}}));
  EXPECT_FALSE(CompleteOrderSystem::IsAllRequirementsSatisfied({{"pa_a", 1}}));
}

TEST_F(CompleteOrder, AllMaterialsTakesTheSameShareOfEveryPlantThenTheRestInOrder) {
  struct Case {
    Requirements stock;
    int32_t amount;
    Requirements left;
    const char* log;  // the rest line, or null
  };
  // The share is a fraction of each plant's own stock, truncated. For 10 out of 7 + 5 it is 10/12:
  // 5 of pa_a and 4 of pa_b go, and the missing 1 comes from pa_a, the first in order, leaving 1
  // and 1. For 8 out of 9 each plant gives 2, and the rest of 2 empties pa_a and pa_b. With only
  // bread in store nothing can be taken, so the whole amount of 3 is logged as the rest.
  const std::vector<Case> cases = {
      {{{"pa_a", 3}, {"pa_b", 3}, {"pa_c", 3}, {"df_product_bread", 4}},
       8,
       {{"pa_a", 0}, {"pa_b", 0}, {"pa_c", 1}, {"df_product_bread", 4}},
       "Spending from warehouse 2"},
      {{{"pa_a", 7}, {"pa_b", 5}}, 10, {{"pa_a", 1}, {"pa_b", 1}}, "Spending from warehouse 1"},
      {{{"pa_a", 4}, {"pa_b", 4}}, 4, {{"pa_a", 2}, {"pa_b", 2}}, nullptr},
      {{{"df_product_bread", 4}}, 3, {{"df_product_bread", 4}}, "Spending from warehouse 3"},
  };
  for (const Case& c : cases) {
    // A line left from the case before would satisfy the Contains checks below.
    log.Clear();
    Stock(c.stock);
    CompleteOrderSystem::SpendAllMaterials(meta(), c.amount);
    EXPECT_EQ(meta().warehouse().plants, c.left) << c.amount;
    // The rest line appears only when the truncated shares fall short; 4 out of 4 + 4 divides
    // evenly and logs nothing.
    EXPECT_EQ(log.Contains("Spending from warehouse"), c.log != nullptr) << c.amount;
    if (c.log != nullptr) {
      EXPECT_TRUE(log.Contains(c.log)) << c.log;
    }
  }
}

// Seven plants at 1 gold and a multiplier of 1.5 make 10.5, which the card shows as 10, the same
// half-to-even rounding the paid reward uses.
TEST_F(CompleteOrder, TheCardShowsTheGoldItsOrderPaysInTheWorldsCurrency) {
  SetHeroStat(HeroStatTypes::ORDER_PRICE_MULTIPLIER, 1.5);
  GameEntity* order = game().CreateEntity();
  order->AddOrder(Requirements{{"pa_a", 7}});
  auto* card = engine::GameObject::Create("Card")->AddComponent<OrderViewModel>();
  card->Initialize(order);
  EXPECT_TRUE(card->HasGoldReward());
  EXPECT_EQ(card->Reward(), UIHelper::FormatCurrency(WorldExtensions::GetWorldCurrency(), 10));
  // Destroy lets go of the order but leaves the card usable, so the same card can be initialized
  // again for the next world.
  card->Destroy();

  // A world without a currency pays nothing, and the card shows none.
  game().ReplaceWorld("w_poor");
  card->Initialize(order);
  EXPECT_FALSE(card->HasGoldReward());
  EXPECT_EQ(card->Reward(), "");
  card->Destroy();
}

TEST_F(CompleteOrder, GoldIsRoundedPerEntryAndScaledForTradersAndTheLastBlocker) {
  struct Case {
    Requirements requirements;
    double multiplier;
    bool rich;
    bool lastBlocker;
    const char* world;
    double gold;
    std::optional<double> bonus;
  };
  // The trader's factor of 2 comes after the rounding: 10.5 becomes 10 and then 20, not 21. Three
  // breads give 15 x 1.5 = 22.5, rounded to 22. The last blocker doubles 5 + 10 to 30. For
  // all_materials and for an unknown id each unit counts 1 gold, so 4 + 2 pays 6.
  const std::vector<Case> cases = {
      {{{"pa_a", 7}}, 1.5, false, false, "dv_world_main", 10, 0.5},  // 10.5 rounds to even
      {{{"pa_a", 7}}, 1.5, true, false, "dv_world_main", 20, 0.5},
      {{{"df_product_bread", 3}}, 1.5, false, false, "dv_world_main", 22, 0.5},
      {{{"df_product_bread", 3}}, 2, false, false, "dv_world_main", 30, 1.0},
      {{{"pa_a", 5}, {"df_product_raspberry_juice", 1}}, 1, false, true, "dv_world_main", 30, std::nullopt},
      {{{"all_materials", 4}, {"unknown", 2}}, 1, false, false, "w_side", 6, std::nullopt},
      {{{"pa_a", 7}}, 1.5, false, false, "w_poor", 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SetHeroStat(HeroStatTypes::ORDER_PRICE_MULTIPLIER, c.multiplier);
    game().ReplaceWorld(c.world);
    // Starts at a value no case expects, so a call that left it untouched would show. The bonus is
    // the multiplier less 1, and it is cleared when the multiplier is 1 or the world has no
    // currency.
    std::optional<double> bonus = 7;
    EXPECT_EQ(OrderExtensions::GetOrderGoldReward(c.requirements, c.rich, c.lastBlocker, bonus), c.gold) << c.gold;
    EXPECT_EQ(bonus, c.bonus) << c.gold;
    EXPECT_EQ(OrderExtensions::GetOrderXpReward(c.requirements, c.lastBlocker), 1);
  }
  std::optional<double> bonus;
  // An entity without an order component pays 0.
  EXPECT_EQ(OrderExtensions::GetOrderGoldReward(*game().CreateEntity(), bonus), 0);
}

TEST_F(CompleteOrder, MaxOrderRewardScalesTheLargestOrderOfTheLevel) {
  VelkScript::Registry().AddFunction<GetMaxOrderRewardVSF>("GetMaxOrderReward");
  struct Case {
    const char* multiplier;
    int32_t maxReq, maxType, level;
    double reward;
  };
  for (const Case& c : std::vector<Case>{{"0.5", 5, 3, 3, 22}, {"1.5", 5, 3, 7, 157}}) {
    Row().orderMaxReq = c.maxReq;
    Row().orderMaxType = c.maxType;
    meta().ReplacePlayerLevel(c.level);
    game().ReplaceWorld("w_side");  // reads the main island's row wherever it runs
    auto script = VelkScript::ParseFunction(std::string("#GetMaxOrderReward(\"multiplier\":") + c.multiplier + ")");
    FunctionData data;
    data.isSandbox = true;
    EXPECT_EQ(script->Execute(&data).As<double>(), c.reward) << c.level;
  }
}

// The request component is taken off even though nothing was paid, so a refused order can be asked
// for again once the stock is there. No GenerateOrder request follows, as the order still holds
// its place.
TEST_F(CompleteOrder, AnUncoveredRequestIsDroppedAndTheOrderStays) {
  Stock({{"pa_a", 2}});
  GameEntity* order = MakeOrder({{"pa_a", 3}});
  Ask(order);
  EXPECT_FALSE(order->hasCompleteOrder());
  EXPECT_FALSE(order->isDestroyed());
  EXPECT_EQ(Stored("pa_a"), 2);
  EXPECT_EQ(Currency("gold"), 0);
  EXPECT_EQ(game().GetGroup(GameMatcher::GenerateOrder()).count(), 0u);
}

TEST_F(CompleteOrder, ACompletionPaysCountsAndAsksForTheNextOrder) {
  struct Case {
    const char* world;
    bool skip;
    bool unlocks;  // the island has building unlocks
    double gold, shells, xp, map;
    int32_t stockLeft;
  };
  // A skipped order pays like a delivered one but leaves all 4 plants in store. On the side island
  // the 3 gold arrive as shells, and neither xp nor map progress moves, though the order still
  // counts in the totals.
  const std::vector<Case> cases = {
      {"dv_world_main", false, true, 3, 0, 1, 1, 1},
      {"dv_world_main", true, false, 3, 0, 1, 1, 4},
      {"w_side", false, false, 0, 3, 0, 0, 1},
  };
  for (const Case& c : cases) {
    Prepare();
    // Prepare has just reset the contexts, so the system from SetUp is replaced by one built on
    // the fresh island.
    system = std::make_unique<CompleteOrderSystem>(contexts, nullptr);
    game().ReplaceWorld(c.world);
    game().SetLevelSession(Metrics{});
    meta().SetMapProgression(2, 5);
    meta().SetCompletedOrder(6);
    if (c.unlocks) meta().SetBuildingUnlockProgression(1, 2);
    Stock({{"pa_a", 4}});
    // The recorder must exist before Ask, since the event is sent while the system runs.
    TutorialEventRecorder told(TutorialEvents::CompletedOrder);
    GameEntity* order = MakeOrder({{"pa_a", 3}});
    Ask(order, c.skip);

    EXPECT_TRUE(order->isDestroyed()) << c.world;
    EXPECT_EQ(Stored("pa_a"), c.stockLeft) << c.world;
    EXPECT_EQ(Currency("gold"), c.gold) << c.world;
    EXPECT_EQ(Currency("shells"), c.shells) << c.world;
    EXPECT_EQ(Currency("xp"), c.xp) << c.world;
    EXPECT_EQ(meta().mapProgression().progression, 5 + c.map) << c.world;
    EXPECT_EQ(meta().mapProgression().currentIndex, 2) << c.world;
    EXPECT_EQ(meta().completedOrder().value, 7) << c.world;
    if (c.unlocks) {
      EXPECT_EQ(meta().buildingUnlockProgression().progression, 3) << c.world;
    }
    // Completing an order must not create building progress on an island that has none.
    EXPECT_FALSE(meta().hasBuildingUnlockProgression() && !c.unlocks);
    EXPECT_EQ(meta().stats().data.completedOrderAmount, 1) << c.world;
    EXPECT_EQ(meta().stats().data.completedPlantOrderAmount, 1) << c.world;
    EXPECT_EQ(meta().stats().data.completedProductOrderAmount, 0) << c.world;
    EXPECT_EQ(game().levelSession().metrics.completedOrder, 1) << c.world;
    EXPECT_EQ(game().GetGroup(GameMatcher::GenerateOrder()).count(), 1u) << c.world;
    EXPECT_EQ(told.count(), 1) << c.world;
  }
}

// The whole loop: orders come, the warehouse fills, each completion pays a
// point of xp, and the point that reaches the next level grows the board.
TEST_F(CompleteOrder, CompletingOrdersLevelsThePlayerUpAndGrowsTheBoard) {
  MakePlants(3);
  GameEntity* board = game().CreateEntity();
  board->isMainBoard(true);
  board->AddBoard(engine::Vec2{2.5f, 2}, 4);
  GenerateOrderSystem generate(contexts);
  PlayerLevelUpSystem levelUp(contexts, nullptr, nullptr);
  UpgradeBoardSystem upgrade(contexts);
  // Only the first request is made by hand; later ones come from the completions.
  game().CreateEntity()->isGenerateOrder(true);

  int completed = 0;
  // The bound of 20 ends the loop if the level is never reached.
  while (meta().playerLevel().currentLevel == 1 && completed < 20) {
    generate.Execute();
    std::vector<GameEntity*> open = OpenOrders();
    ASSERT_FALSE(open.empty());
    GameEntity* order = open.front();
    // The hero brings in just what the order asks.
    for (const auto& [id, amount] : order->order().requirements)
      WarehouseExtensions::AddToWarehouse(meta(), id == "all_materials" ? "pa_c" : id, amount);
    order->AddCompleteOrder(engine::Vec2{0.5f, 0.9f}, false);
    system->Execute();
    ASSERT_TRUE(order->isDestroyed());
    ++completed;
    // The level must rise before the board system looks at it, and the finished order is removed
    // only after both have run.
    levelUp.Execute();
    upgrade.Execute();
    EndFrame();
  }
  EXPECT_EQ(meta().playerLevel().currentLevel, 2);
  EXPECT_EQ(completed, 4);
  EXPECT_EQ(board->board().size, (engine::Vec2{3, 2.5f}));
  EXPECT_EQ(Currency("xp"), 0);
  EXPECT_GT(Currency("gold"), 0);
}

}  // namespace
