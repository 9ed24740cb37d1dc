/*
 * Runs a collect event through its start, its exchanges, its cap upgrades and its end, and checks
 * currencies, counters and queued popups. The fixture's event entity carries the id "hunt", which
 * leads through `worldId` to the configuration, and gains its collect components from Start, so
 * tests that use exchanges or cap steps call Start first. Systems are driven by putting a request
 * component or flag on the event and calling Execute once. Currencies start at zero in SetUp, and
 * the expected sums build on that.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/action_queue/ActionQueue.h"
#include "core/action_queue/ActionQueueService.h"
#include "core/action_queue/PopupActions.h"
#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/rewards/RewardScriptFunctions.h"
#include "ecs/Contexts.h"
#include "framework/script/VelkScript.h"
#include "game/events/collect_event/CollectEventExtensions.h"
#include "game/events/collect_event/CollectEventSystems.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/events/collect_event/collect_event.ecs.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "support/Currencies.h"
#include "support/EngineFixture.h"
#include "ui/popups/RewardPopupProperties.h"
#include "ui/registry/UIPopupShortcut.h"
#include "ui/registry/UIViews.h"

namespace {

// Cap 6, four pieces a batch every 30 s; two exchanges, the first twice.
constexpr const char* kCollectEventConfig = R"js({
  "hunt": {"InGameEventConfig": {"worldId": "hunt_config", "freeEntrance": -1}},
  "gold_hunt": {"InGameEventConfig": {"worldId": "gold_config"}},
  "gold_config": {"CollectEventConfig": {"currencyId": "gold", "timeToRecharge": 30, "piecePerRecharge": 1,
                                         "diamondPerPiece": 0.5}},
  "hunt_config": {"CollectEventConfig": {
    "currencyId": "egg", "timeToRecharge": 30, "piecePerRecharge": 4, "diamondPerPiece": 0.5,
    "maxPiece": [{"pieceAmount": 6}, {"pieceAmount": 9, "isAd": true}],
    "exchanges": [{"chance": 2, "requirement": 3, "reward": "#AddCurrency(\"currency\":\"gold\",\"amount\":10)"},
                  {"chance": 1, "requirement": 100, "reward": "#AddCurrency(\"currency\":\"gold\",\"amount\":1)"}]}}
})js";

class CollectEventTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The contexts are a shared instance, so entities of an earlier test are dropped before new
    // ones are made, and again in TearDown.
    contexts.Reset();
    VelkScript::Registry().AddFunction<AddCurrencyVelkScriptFunction>("AddCurrency");
    ConfigManager::LoadJsonData(kCollectEventConfig);
    testing_support::MakeCurrency(contexts, "gold", 0);
    testing_support::MakeCurrency(contexts, "diamond", 0);
    testing_support::MakeCurrency(contexts, "egg", 0);
    event = contexts.meta().CreateEntity();
    event->AddUniqueId("hunt");
    event->AddInGameEventStatus(InGameEventStatusComponent_Status::Started);
    // A paused queue keeps its actions pending, which lets a test count and name them.
    queues.DefaultQueue().SetStatus(ActionQueueStatus::Paused);
  }
  void TearDown() override {
    UIViews::Popup::Reward.ClearShown();
    contexts.Reset();
    EngineTest::TearDown();
  }
  double Held(const std::string& id) { return CurrencyExtensions::GetCurrency(contexts.meta(), id); }
  GameEntity* Piece() {
    GameEntity* piece = contexts.game().CreateEntity();
    piece->AddCollectEventPiece("hunt");
    return piece;
  }

  Contexts& contexts = Contexts::sharedInstance();
  ActionQueueService queues;
  MetaEntity* event = nullptr;
};

TEST_F(CollectEventTest, StartHoldsTheTimeThatFillsTheStartingCapAndAnnouncesTheEvent) {
  CollectEventExtensions::Start(*event, &queues);
  // The first cap of 6 pieces takes 6 / 4 = 1.5 batches of 30 s, so 45. The advert step of 9 does
  // not count yet.
  EXPECT_DOUBLE_EQ(event->collectEventRecharge().timeToRecharge, 45);
  // One counter per configured exchange, both at zero.
  EXPECT_EQ(event->collectEvent().purchasedExchanges, (std::vector<int32_t>{0, 0}));
  ASSERT_EQ(queues.DefaultQueue().PendingActions().size(), 1u);
  EXPECT_EQ(queues.DefaultQueue().PendingActions().front()->ToString(), "ShowPopupAction collect_event_started_popup");
  // A second start keeps what the first gave.
  event->ReplaceCollectEventRecharge(3);
  // The 3 set by hand differs from 45, so a start that filled the time again would show. A null
  // queue is accepted here.
  CollectEventExtensions::Start(*event, nullptr);
  EXPECT_DOUBLE_EQ(event->collectEventRecharge().timeToRecharge, 3);
}

TEST_F(CollectEventTest, EndTurnsLeftoversIntoDiamondsHalvesToEvenAndClearsThePieces) {
  struct Case {
    double left;
    double diamonds;
  };
  // At 0.5 diamonds a piece, 5 left give 2.5, rounded to 2, and 7 give 3.5, rounded to 4: halves
  // go to the even number. With nothing left there are no diamonds and no queued action.
  for (const Case c : {Case{5, 2}, Case{7, 4}, Case{0, 0}}) {
    CurrencyExtensions::SetCurrency(contexts.meta(), "diamond", 0);
    CurrencyExtensions::SetCurrency(contexts.meta(), "egg", c.left);
    GameEntity* piece = Piece();
    // A new queue per case keeps the count of pending actions from adding up.
    ActionQueueService end;
    end.DefaultQueue().SetStatus(ActionQueueStatus::Paused);
    CollectEventExtensions::End(*event, &end);
    EXPECT_EQ(Held("diamond"), c.diamonds) << c.left;
    EXPECT_EQ(Held("egg"), 0) << c.left;
    EXPECT_TRUE(piece->isDestroyed());
    EXPECT_TRUE(event->isCollectInGameEventRewards());
    EXPECT_EQ(end.DefaultQueue().PendingActions().size(), c.diamonds > 0 ? 1u : 0u) << c.left;
    // Lowered by hand so that the next case proves End raises it again.
    event->isCollectInGameEventRewards(false);
  }
}

TEST_F(CollectEventTest, EndLeavesTheHeldAmountOfACollectCurrencyThatIsGold) {
  MetaEntity* gold = contexts.meta().CreateEntity();
  gold->AddUniqueId("gold_hunt");
  CurrencyExtensions::SetCurrency(contexts.meta(), "gold", 7);
  // The diamonds are still paid, 7 * 0.5 = 3.5 rounded to 4, but unlike the eggs above the gold is
  // not emptied.
  CollectEventExtensions::End(*gold, nullptr);
  EXPECT_EQ(Held("gold"), 7);
  EXPECT_EQ(Held("diamond"), 4);
}

TEST_F(CollectEventTest, AnExchangeWorksAsOftenAsItsChancesAndOnlyWhenPaidFor) {
  CollectEventExtensions::Start(*event, nullptr);
  ExchangeCollectEventSystem system(contexts);
  // 20 eggs would pay for six exchanges at 3, so the third attempt fails on its chances and not on
  // the price. Two go through: 20 - 2 * 3 = 14 eggs left and 2 * 10 gold gained.
  CurrencyExtensions::SetCurrency(contexts.meta(), "egg", 20);
  for (int i = 0; i < 3; ++i) {
    event->AddExchangeCollectEvent(0);
    system.Execute();
    // The request is removed even when the exchange is refused, so it cannot fire again on a later
    // frame.
    EXPECT_FALSE(event->hasExchangeCollectEvent());
    UIViews::Popup::Reward.ClearShown();
  }
  EXPECT_EQ(event->collectEvent().purchasedExchanges, (std::vector<int32_t>{2, 0}));
  EXPECT_EQ(Held("gold"), 20);
  EXPECT_EQ(Held("egg"), 14);
  // This exchange still has its one chance, but costs 100 with 14 eggs held, so the price alone
  // refuses it.
  event->AddExchangeCollectEvent(1);
  system.Execute();
  EXPECT_EQ(event->collectEvent().purchasedExchanges, (std::vector<int32_t>{2, 0}));
  EXPECT_EQ(Held("egg"), 14);
}

TEST_F(CollectEventTest, AdvertCapStepsRaiseTheCapUntilTheLastStep) {
  CollectEventExtensions::Start(*event, nullptr);
  UpgradeCollectEventMaxLevelSystem system(contexts);
  // Two requests for one step: `maxPiece` has two entries, so index 1 is the last, and the second
  // request is consumed without moving past it.
  for (int i = 0; i < 2; ++i) {
    event->isUpgradeCollectEventMaxLevel(true);
    system.Execute();
    EXPECT_FALSE(event->isUpgradeCollectEventMaxLevel());
  }
  EXPECT_EQ(event->collectEvent().maxPieceLevel, 1);
}

TEST_F(CollectEventTest, BatchesOfNoPiecesOrNoLengthAreRefusedAtLoad) {
  // Each record breaks one field and keeps the other valid, so neither check can hide behind the
  // other.
  const std::string cases[] = {
      R"js({"c": {"CollectEventConfig": {"timeToRecharge": 30, "piecePerRecharge": 0}}})js",
      R"js({"c": {"CollectEventConfig": {"timeToRecharge": 0, "piecePerRecharge": 4}}})js",
  };
  for (const std::string& text : cases) {
    try {
      ConfigManager::LoadJsonData(text);
      // Reached when the load does not throw. The text is added because the loop covers two
      // records.
      ADD_FAILURE() << text;
    } catch (const std::invalid_argument& e) {
      // The message has to name both the record and the component, so that a bad entry can be
      // found in a large configuration.
      EXPECT_NE(std::string(e.what()).find("Configuration record c, component CollectEventConfig"), std::string::npos)
          << e.what();
    }
  }
}

}  // namespace
