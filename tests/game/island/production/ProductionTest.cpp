/*
 * Tests the rules of production without any views. ProduceSystem and the booster timer are run by
 * hand with a chosen frame time, while crafting, cancelling, speeding up, slot purchases and
 * upgrades are called directly on the kitchen. A craft moves from the queue to the ready list and
 * from there to the warehouse, and the tests follow ids, timers, stock and currency along that
 * path. Refused calls are checked for leaving the state alone as well as for their result code.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/currencies/CurrencyExtensions.h"
#include "core/tutorial/TutorialEvents.h"
#include "game/island/production/ProduceSystem.h"
#include "game/island/production/ProductionExtensions.h"
#include "game/island/production_booster/ProductionBoosterNPCTimerSystem.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "tests/game/island/production/ProductionFixture.h"
#include "tests/game/tasks/tutorial/TutorialEventRecorder.h"

namespace {

using production_test::ProductionTest;
using production_test::Stock;
using Extensions = ProductionExtensions::CraftResult;
using Purchase = ProductionExtensions::PurchaseResult;
using Strings = std::vector<std::string>;

TEST_F(ProductionTest, AHeadFinishesOnlyPastItsCraftTimeAndCarriesTheOvershoot) {
  ProduceSystem system(contexts);
  TutorialEventRecorder ended(TutorialEvents::CraftEnded);

  // 9.5 + 0.5 is exactly the 10 s craft time, so juice stays in the queue. The next step makes it
  // 10.5, and the product moves to the ready list.
  Queue({{"juice", 9.5f}});
  SetDelta(0.5f);
  system.Execute();
  EXPECT_EQ(kitchen->produce().products.at(0).timer, 10.0f) << "exactly the craft time is not past it";
  EXPECT_TRUE(ReadyIds().empty());
  system.Execute();
  EXPECT_TRUE(QueueIds().empty());
  EXPECT_EQ(ReadyIds(), Strings{"juice"});
  EXPECT_EQ(ended.count(), 1);

  // Empties the ready list so that its size counts the products of the next part alone.
  Ready({});
  // The overshoot passes to the next head. Frame 1: 27.5 - 10 leaves 17.5. Frame 2: 18 - 10 leaves
  // 8. Frame 3 ends at 8.5, which is 7 + 3 * 0.5. Even though 27 s would cover two crafts at once,
  // a frame finishes one at most.
  Queue({{"juice", 27}, {"juice", 0}, {"juice", 0}});
  for (int frame = 1; frame <= 3; ++frame) {
    system.Execute();
    EXPECT_EQ(ReadyIds().size(), static_cast<size_t>(std::min(frame, 2))) << "one product per frame, frame " << frame;
  }
  ASSERT_EQ(QueueIds().size(), 1u);
  EXPECT_FLOAT_EQ(kitchen->produce().products.at(0).timer, 7 + 3 * 0.5f);
}

TEST_F(ProductionTest, TheBoosterNpcMultipliesTheFrameOnlyWhileItHasTimeLeft) {
  ProduceSystem system(contexts);
  SetDelta(0.25f);
  struct Case {
    double remaining;
    float added;
  };
  for (const Case& c : {Case{50, 0.75f}, Case{0, 0.25f}, Case{-0.1, 0.25f}}) {
    // No NPC was set before the loop, so the first replace also has to create it. With time left,
    // the 0.25 s frame counts three times, taking the timer from 1 to 1.75; at zero or below it
    // counts once, giving 1.25.
    game().ReplaceProductionBoosterNPC(c.remaining);
    Queue({{"juice", 1}});
    system.Execute();
    EXPECT_FLOAT_EQ(kitchen->produce().products.at(0).timer, 1 + c.added) << c.remaining;
  }
}

TEST_F(ProductionTest, TheBoostEndsWithinTheFrameThatTakesItBelowZeroAndIsHeardEachSecond) {
  ProductionBoosterNPCTimerSystem timer(contexts);
  timer.Execute();  // no NPC: nothing to do
  game().SetProductionBoosterNPC(2.3);
  SetDelta(0.4f);
  timer.Execute();
  EXPECT_NEAR(game().productionBoosterNPC().remainingTime, 1.9, 1e-6) << "written in place inside a second";
  // The float 0.4f is slightly larger than the double 0.4, so this frame ends a hair below zero
  // instead of exactly on it.
  game().ReplaceProductionBoosterNPC(0.4);
  timer.Execute();
  EXPECT_LE(game().productionBoosterNPC().remainingTime, 0);
  EXPECT_EQ(ProductionExtensions::GetBoostMultiplier(game(), contexts.config()), 1);
  // A second run must not subtract another 0.4 s, since the multiplier and the displays treat
  // anything at or below zero as over.
  timer.Execute();
  EXPECT_NEAR(game().productionBoosterNPC().remainingTime, 0.4 - 0.4f, 1e-6) << "a spent boost stays put";
}

TEST_F(ProductionTest, UsableSlotsNeedPurchaseAndTheProducerLevel) {
  const ProducerConfigComponent& config = *ProductionExtensions::GetProducerConfig("kitchen");
  EXPECT_EQ(ProductionExtensions::GetUsableSlotCount(*kitchen, config), 2);
  diamond->ReplaceCurrency(100);
  // Slots are bought in order. Asking for index 3 while index 2 is still open is refused even
  // though 100 diamonds would cover it.
  EXPECT_EQ(ProductionExtensions::PurchaseSlot(meta(), *kitchen, 3), Purchase::Unavailable) << "slot 2 comes first";
  EXPECT_EQ(ProductionExtensions::PurchaseSlot(meta(), *kitchen, 2), Purchase::Done);
  EXPECT_EQ(ProductionExtensions::GetUsableSlotCount(*kitchen, config), 3);
  // Index 2 costs 20, so 80 are left. Index 3 then costs 40, but it unlocks at producer level 3
  // and stays out of the usable count until the level is raised.
  EXPECT_EQ(diamond->currency().amount, 80);
  EXPECT_EQ(ProductionExtensions::PurchaseSlot(meta(), *kitchen, 3), Purchase::Done);
  EXPECT_EQ(ProductionExtensions::GetUsableSlotCount(*kitchen, config), 3) << "bought but below level 3";
  kitchen->ReplaceLevel(3);
  EXPECT_EQ(ProductionExtensions::GetUsableSlotCount(*kitchen, config), 4);
  EXPECT_EQ(ProductionExtensions::FirstUnpurchasedSlot(*kitchen), std::nullopt);
}

TEST_F(ProductionTest, ASlotTooDearForThePlayerStaysUnbought) {
  // One short of the price of 20: neither the slot flags nor the balance may change.
  diamond->ReplaceCurrency(19);
  EXPECT_EQ(ProductionExtensions::PurchaseSlot(meta(), *kitchen, 2), Purchase::NotAffordable);
  EXPECT_EQ(kitchen->purchasedSlots().list, (std::vector<bool>{true, true, false, false}));
  EXPECT_EQ(diamond->currency().amount, 19);
}

TEST_F(ProductionTest, TheSpeedUpPriceIsTheRemainingShareRoundedHalfToEven) {
  struct Case {
    int32_t speedUps;
    double cost;
    float craftTime;
    double remaining;
    double price;
  };
  // The price is speedUpCost * remaining / craftTime. 10 * 14 / 40 = 3.5 becomes 4, while 6 * 10 /
  // 24 = 2.5 becomes 2; rounding halves upwards would give 3 there. The last row is 7.5, which
  // becomes 8. A count of zero earlier speed-ups makes the price zero whatever the share.
  const std::vector<Case> cases = {
      {0, 100, 60, 60, 0},  // the first speed-up is free
      {1, 10, 40, 14, 4},   // 3.5 to even
      {1, 6, 24, 10, 2},    // 2.5 to even
      {3, 10, 60, 15, 2},   // 2.5 to even
      {1, 10, 40, 30, 8},
  };
  for (const Case& c : cases) {
    ProductConfigComponent product;
    product.speedUpCost = c.cost;
    product.craftTime = c.craftTime;
    EXPECT_EQ(ProductionExtensions::GetProductSpeedUpCost(product, c.remaining, c.speedUps), c.price)
        << c.cost << " " << c.craftTime << " " << c.remaining;
  }
}

TEST_F(ProductionTest, AHeldSkipTokenReplacesAnyPricedSpeedUp) {
  using Price = std::pair<std::string, double>;
  EXPECT_EQ(ProductionExtensions::GetSpeedUpCost(meta(), *kitchen, 10), (Price{"diamond", 0})) << "empty queue";
  // Bread takes 40 s, so a timer of 26 leaves the 14 s passed below. The caller supplies that
  // remaining time, and with one earlier speed-up the price is 3.5 rounded to 4.
  Queue({{"bread", 26}});
  SetSpeedUps(1);
  EXPECT_EQ(ProductionExtensions::GetSpeedUpCost(meta(), *kitchen, 14), (Price{"diamond", 4}));
  MetaEntity* token = testing_support::MakeCurrency(contexts, "producer_skip_token", 1);
  EXPECT_EQ(ProductionExtensions::GetSpeedUpCost(meta(), *kitchen, 14), (Price{"producer_skip_token", 1}));
  // The free first speed-up is decided before the token is considered, so a held token is not
  // spent on it.
  SetSpeedUps(0);
  EXPECT_EQ(ProductionExtensions::GetSpeedUpCost(meta(), *kitchen, 14), (Price{"diamond", 0})) << "free stays free";
  SetSpeedUps(1);
  // An empty token balance counts as holding none, and the price falls back to diamonds.
  token->ReplaceCurrency(0);
  EXPECT_EQ(ProductionExtensions::GetSpeedUpCost(meta(), *kitchen, 14), (Price{"diamond", 4}));
}

TEST_F(ProductionTest, ASpeedUpPaysThenMovesTheHeadToTheReadyList) {
  Queue({{"bread", 26}, {"juice", 3}});
  SetSpeedUps(1);
  diamond->ReplaceCurrency(3);
  std::string currency;
  // The currency is reported even when the purchase is refused, so a caller can tell which one the
  // player lacks.
  EXPECT_EQ(ProductionExtensions::SpeedUp(meta(), *kitchen, 14, &currency), Purchase::NotAffordable);
  EXPECT_EQ(currency, "diamond");
  EXPECT_EQ(QueueIds(), (Strings{"bread", "juice"}));

  diamond->ReplaceCurrency(10);
  // 10 - 4 leaves 6 diamonds. The rest of the craft is skipped, not run as elapsed time, so the
  // juice behind it keeps its 3 s and gains no overshoot.
  EXPECT_EQ(ProductionExtensions::SpeedUp(meta(), *kitchen, 14), Purchase::Done);
  EXPECT_EQ(diamond->currency().amount, 6);
  EXPECT_EQ(QueueIds(), Strings{"juice"});
  EXPECT_EQ(kitchen->produce().products.at(0).timer, 3) << "the next head keeps its own timer";
  EXPECT_EQ(ReadyIds(), Strings{"bread"});
  EXPECT_EQ(meta().stats().data.productSpeedUpCount, 2);

  Queue({});
  // An empty queue is refused without charging, which covers a head that finished between the
  // offer and the tap.
  EXPECT_EQ(ProductionExtensions::SpeedUp(meta(), *kitchen, 14), Purchase::Unavailable) << "emptied meanwhile";
  EXPECT_EQ(diamond->currency().amount, 6);
}

TEST_F(ProductionTest, ACraftIsCheckedPaidAndQueuedAtOnceAfterCollectingTheReadyProducts) {
  SetStock({{"berry", 5}, {"wheat", 3}});
  Ready({"juice", "bread"});
  TutorialEventRecorder started(TutorialEvents::CraftStarted);
  // Starting a craft first moves the ready juice and bread into the warehouse, then takes the
  // recipe of 3 wheat and 1 berry. Wheat goes from 3 to 0 and berry from 5 to 4.
  EXPECT_EQ(ProductionExtensions::StartCraft(meta(), *kitchen, "bread"), Extensions::Started);
  EXPECT_EQ(QueueIds(), Strings{"bread"});
  EXPECT_EQ(kitchen->produce().products.at(0).timer, 0);
  EXPECT_TRUE(ReadyIds().empty());
  EXPECT_EQ(Stored("juice"), 1);
  EXPECT_EQ(Stored("bread"), 1);
  EXPECT_EQ(Stored("wheat"), 0);
  EXPECT_EQ(Stored("berry"), 4);
  EXPECT_EQ(started.count(), 1);
}

TEST_F(ProductionTest, RefusedCraftsChangeNothingAndTwoTapsInAFrameGiveOneCraft) {
  struct Case {
    const char* name;
    Stock stock;
    std::vector<ProduceComponent_Data> queue;
    Extensions first, second;
  };
  // Juice needs 2 berries and the kitchen has two usable slots. With 3 berries the first craft
  // leaves 1, too few for the second. With 9 berries and one entry queued, the first craft fills
  // the last slot, so the second is stopped by space instead of stock.
  const std::vector<Case> cases = {
      {"ingredients for one", {{"berry", 3}}, {}, Extensions::Started, Extensions::NotEnoughIngredients},
      {"one free slot", {{"berry", 9}}, {{"juice", 1}}, Extensions::Started, Extensions::SlotsAreFull},
      {"no ingredients", {{"berry", 1}}, {}, Extensions::NotEnoughIngredients, Extensions::NotEnoughIngredients},
      {"full", {{"berry", 9}}, {{"juice", 1}, {"juice", 0}}, Extensions::SlotsAreFull, Extensions::SlotsAreFull},
  };
  for (const Case& c : cases) {
    SetStock(c.stock);
    Queue(c.queue);
    Ready({"bread"});
    EXPECT_EQ(ProductionExtensions::StartCraft(meta(), *kitchen, "juice"), c.first) << c.name;
    EXPECT_EQ(ProductionExtensions::StartCraft(meta(), *kitchen, "juice"), c.second) << c.name;
    const size_t crafted = c.first == Extensions::Started ? 1 : 0;
    EXPECT_EQ(QueueIds().size(), c.queue.size() + crafted) << c.name;
    EXPECT_LE(QueueIds().size(), 2u) << c.name;
    EXPECT_EQ(Stored("berry"), c.stock.at("berry") - 2 * static_cast<int32_t>(crafted)) << c.name;
    EXPECT_EQ(ReadyIds().empty(), crafted == 1) << c.name << ": only a craft collects";
  }
  // The kitchen is still full from the last case, so an unknown product is reported ahead of the
  // full slots.
  EXPECT_EQ(ProductionExtensions::StartCraft(meta(), *kitchen, "stew"), Extensions::UnknownProduct);
}

TEST_F(ProductionTest, ACancelRefundsEveryIngredientOnlyWhenItsSlotStillMatches) {
  SetStock({});
  Queue({{"bread", 12}, {"juice", 0}});
  struct Case {
    int32_t index;
    const char* product;
    bool done;
  };
  // Index 2 is past the end, -1 is before the start, and index 0 holds bread, not juice. The
  // product id is compared as well because the queue can shift after a button was drawn.
  for (const Case& c : {Case{2, "juice", false}, Case{-1, "bread", false}, Case{0, "juice", false}}) {
    EXPECT_EQ(ProductionExtensions::CancelCraft(meta(), *kitchen, c.index, c.product), c.done) << c.index;
    EXPECT_EQ(QueueIds(), (Strings{"bread", "juice"}));
    EXPECT_EQ(Stored("berry"), 0);
  }
  // The refund is the full recipe of 3 wheat and 1 berry despite the 12 s already crafted. Those
  // seconds do not pass to the juice that becomes the head.
  EXPECT_TRUE(ProductionExtensions::CancelCraft(meta(), *kitchen, 0, "bread"));
  EXPECT_EQ(QueueIds(), Strings{"juice"});
  EXPECT_EQ(kitchen->produce().products.at(0).timer, 0) << "the head's progress is lost";
  EXPECT_EQ(Stored("wheat"), 3);
  EXPECT_EQ(Stored("berry"), 1);
}

TEST_F(ProductionTest, AnUpgradeCostsGoldAndStopsAtTheLastPrice) {
  gold->ReplaceCurrency(250);
  TutorialEventRecorder upgraded(TutorialEvents::ProducerUpgraded);
  // The current level is the index of the next price: level 1 pays upgradeCosts[1] = 100, leaving
  // 150, which is short of the 200 for level 2. At level 3 the index is past the last price, so
  // the answer is Unavailable even with no gold left.
  EXPECT_EQ(ProductionExtensions::Upgrade(meta(), *kitchen), Purchase::Done);
  EXPECT_EQ(kitchen->level().value, 2);
  EXPECT_EQ(gold->currency().amount, 150);
  EXPECT_EQ(ProductionExtensions::Upgrade(meta(), *kitchen), Purchase::NotAffordable);
  EXPECT_EQ(kitchen->level().value, 2);
  gold->ReplaceCurrency(200);
  EXPECT_EQ(ProductionExtensions::Upgrade(meta(), *kitchen), Purchase::Done);
  EXPECT_EQ(ProductionExtensions::Upgrade(meta(), *kitchen), Purchase::Unavailable) << "three prices, level 3";
  EXPECT_EQ(kitchen->level().value, 3);
  // Four calls, two of them successful: refused upgrades raise no tutorial event.
  EXPECT_EQ(upgraded.count(), 2);
}

TEST_F(ProductionTest, AProductsProducerIsTheFirstConfigurationThatListsIt) {
  EXPECT_EQ(ProductionExtensions::GetProducerIdFromProduct("juice"), "kitchen");
  // Both the kitchen and the bakery list bread, so the test asks for a producer without fixing
  // which one it is.
  EXPECT_TRUE(ProductionExtensions::GetProducerIdFromProduct("bread").has_value());
  EXPECT_EQ(ProductionExtensions::GetProducerIdFromProduct("stew"), std::nullopt);
  // After the reset the kitchen can no longer be found by its id.
  ProductionExtensions::ResetProdData();
  EXPECT_EQ(ContextsExtensions::GetEntityWithUniqueId(meta(), "kitchen"), nullptr);
}

}  // namespace
