/*
 * Tests the plinko popups from the click on a button to its effect on diamonds, balls, score and
 * sinks. A test sets up a session on the game context, opens a popup through its UIViews shortcut,
 * fetches the frame and clicks child objects by path. Purchases normally pass through the shop
 * confirmation, so they take two steps: the click opens it, and Confirm presses its buy button,
 * after which the effects are checked. Popups, services and contexts are shared between tests, so
 * TearDown closes and empties them in a fixed order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/action_queue/AbstractAction.h"
#include "core/action_queue/ActionQueue.h"
#include "core/action_queue/ActionQueueService.h"
#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/rewards/RewardScriptFunctions.h"
#include "ecs/Contexts.h"
#include "framework/script/VelkScript.h"
#include "framework/services/AppServices.h"
#include "game/events/in_game_events/InGameEventViewModel.h"
#include "game/events/plinko/PlinkoExtensions.h"
#include "game/events/plinko/PlinkoSystems.h"
#include "game/shop/shop/ShopConfirmationPopupProperties.h"
#include "game/shop/shop/ShopPopupProperties.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/core/rewards/rewards.ecs.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "generated/game/events/plinko/plinko.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/Group.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "screens/ScreensFixture.h"
#include "screens/events/PlinkoPopups.h"
#include "support/Currencies.h"
#include "ui/registry/UIViews.h"
#include "ui/rewards/RewardViewModel.h"
#include "ui/utils/UIHelper.h"

namespace {

// The amounts are chosen so that a sum tells which draws were made: pool_a gives 1 or 10, pool_b
// gives 1000. The price lists hold two entries each, so a third extra ball shows what happens past
// the end of the list.
constexpr const char* kPlinkoPopupsConfig = R"js({
  "dv_plinko_event": {
    "InGameEventConfig": {"freeEntrance": 1, "entranceFeeCurrency": "plinko_ball", "entranceFeeAmount": 1},
    "PlinkoConfig": {"initialBallAmount": 2, "extraBallCost": [10, 20], "undoCost": [5, 8],
      "progression": [{"requiredPoints": 100, "poolId": "pool_a", "rewardCount": 1},
                      {"requiredPoints": 150, "poolId": "pool_a", "rewardCount": 2},
                      {"requiredPoints": 300, "poolId": "pool_b", "rewardCount": 1}]}},
  "pool_a": {"PlinkoRewardConfig": {"rewards": ["#AddCurrency(\"currency\":\"gold\",\"amount\":1)",
    "#AddCurrency(\"currency\":\"gold\",\"amount\":10)"]}},
  "pool_b": {"PlinkoRewardConfig": {"rewards": ["#AddCurrency(\"currency\":\"gold\",\"amount\":1000)"]}}
})js";

class PlinkoPopupsTest : public ScreensTest {
 protected:
  // The 50 diamonds pay for exactly three extra balls at 10, 20 and 20. The default stats leave
  // confirmations switched on; one test replaces them to switch confirmations off.
  void SetUp() override {
    ScreensTest::SetUp();
    contexts.Reset();
    AppServices::Initialize();
    VelkScript::Registry().AddFunction<AddCurrencyVelkScriptFunction>("AddCurrency");
    ASSERT_TRUE(ConfigManager::LoadJsonData(kPlinkoPopupsConfig));
    testing_support::MakeCurrency(contexts, "diamond", 50);
    testing_support::MakeCurrency(contexts, "gold", 0);
    testing_support::MakeCurrency(contexts, "plinko_ball", 3);
    contexts.meta().SetStats(StatsData{});
  }
  // Popups are hidden and given time to close while the services and contexts still exist. The
  // shown records are cleared after that, so the next test starts from empty lists.
  void TearDown() override {
    // A braced list needs one pointer type for all its elements, which these three popups share.
    for (auto* popup :
         {&UIViews::Popup::PlinkoOutOfBalls, &UIViews::Popup::PlinkoCompleted, &UIViews::Popup::PlinkoEvent})
      popup->Hide();
    UIViews::Popup::PlinkoUndo.Hide();
    UIViews::Popup::ShopConfirmation.Hide();
    Settle();
    UIViews::Popup::Shop.ClearShown();
    UIViews::Popup::ShopConfirmation.ClearShown();
    AppServices::Destroy();
    contexts.Reset();
    ScreensTest::TearDown();
  }
  // A session with five sinks, multipliers 0, 2, 3, 4, 5 by index.
  GameEntity* Session(int32_t balls, double total) {
    GameContext& game = contexts.game();
    GameEntity* state = game.SetPlinkoMiniGame(balls, PlinkoMiniGameComponent::Data{0, 0, 77, {}});
    state->AddPlinkoScore(total, 0);
    for (int32_t i = 0; i < 5; ++i) {
      GameEntity* sink = game.CreateEntity();
      sink->AddPlinkoSink(i);
      sink->AddPlinkoSinkMultiplier(PlinkoExtensions::kMultipliers[i]);
    }
    return state;
  }
  // Finds a sink by its index component and not by creation order, so it keeps working after
  // multipliers are moved around.
  GameEntity* Sink(int32_t index) { return ContextsExtensions::GetEntityWithPlinkoSink(contexts.game(), index); }
  // A missing object yields a text naming the path, so the comparison fails with a readable
  // message instead of a null access.
  static std::string TextOf(engine::GameObject& frame, const std::string& path) {
    engine::GameObject* object = frame.Find(path);
    return object != nullptr ? object->GetComponent<ui::Text>()->text() : "<no " + path + ">";
  }
  // Invokes the button's handler directly and does not wait, so callers settle before looking at a
  // popup the click opens or closes. A failed assertion leaves only this helper, not the test that
  // called it.
  static void Click(engine::GameObject& frame, const std::string& path) {
    engine::GameObject* object = frame.Find(path);
    ASSERT_NE(object, nullptr) << path;
    object->GetComponent<ui::Button>()->onClick.Invoke();
  }
  // Presses buy in the shop confirmation, which must already be open; call it after the click that
  // asks for the purchase and a Settle.
  void Confirm() {
    ASSERT_TRUE(layer->IsActive("shop_confirmation_popup"));
    Click(*dynamic_cast<engine::Behaviour*>(layer->Find("shop_confirmation_popup"))->gameObject(), "Box/Buy");
    Settle();
  }
  // Takes the reward ids in the order of the cells. Draws with the same id share one cell, so the
  // list says nothing about how many draws there were.
  static std::vector<std::string> Ids(const std::vector<RewardValue*>& cells) {
    std::vector<std::string> ids;
    for (const RewardValue* cell : cells) ids.push_back(cell->reward.first);
    return ids;
  }
  double Diamonds() { return CurrencyExtensions::GetCurrency(contexts.meta(), "diamond"); }
  // Counts the entities asking for the rewards to be claimed. No system consumes them in these
  // tests, so the number grows with each claim.
  size_t Claims() { return contexts.game().GetGroup(GameMatcher::ClaimPlinkoRewards()).GetEntities().size(); }

  Contexts& contexts = Contexts::sharedInstance();
};

// The missing points are the next threshold minus the total: 150 - 120 = 30, 100 - 0 = 100 and 300
// - 150.5 = 149.5.
TEST_F(PlinkoPopupsTest, OutOfBallsListsTheStagesReachedAndThePointsStillMissing) {
  struct Case {
    double total;
    std::string missing;
    size_t rewards;
  };
  // The first stage pays one gold draw; the second two more; 300 is not reached.
  for (const Case& c : {Case{120, "30", 1}, Case{0, "100", 0}, Case{150.5, "149.5", 1}}) {
    SCOPED_TRACE(c.total);
    // This test does not call Session, so the first pass creates the mini-game entity here and the
    // later ones overwrite it.
    contexts.game().ReplacePlinkoMiniGame(0, PlinkoMiniGameComponent::Data{0, 0, 77, {}});
    contexts.game().plinkoMiniGameEntity()->ReplacePlinkoScore(c.total, 0);
    UIViews::Popup::PlinkoOutOfBalls.Show();
    Settle();
    auto* popup = Frame<PlinkoOutOfBallsPopup>("plinko_out_of_balls_popup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->RequiredPoints(), c.missing);
    EXPECT_EQ(TextOf(*popup->gameObject(), "Box/RequiredPoints"), c.missing + " points to the next stage");
    // At 150.5 two stages with three draws are reached, yet one cell is expected, since all of
    // them are gold.
    EXPECT_EQ(Ids(popup->Rewards()), std::vector<std::string>(c.rewards > 0 ? 1 : 0, "gold"));
    EXPECT_EQ(popup->ExtraBallCost(), UIHelper::FormatCurrency("diamond", 10));
    // Closed between passes so that the next Show reads the new total.
    UIViews::Popup::PlinkoOutOfBalls.Hide();
    Settle();
  }
  // The preview pays nothing.
  EXPECT_DOUBLE_EQ(CurrencyExtensions::GetCurrency(contexts.meta(), "gold"), 0);
}

// The price follows the number of balls bought: 10, then 20, and the last entry again once the
// list is used up.
TEST_F(PlinkoPopupsTest, AnExtraBallIsBoughtThroughTheConfirmationAndTheNextCostsMore) {
  Session(0, 120);
  for (double price : {10.0, 20.0, 20.0}) {
    SCOPED_TRACE(price);
    // Read afresh in each pass, because the balance falls from 50 to 40, 20 and 0.
    const double before = Diamonds();
    UIViews::Popup::PlinkoOutOfBalls.Show();
    Settle();
    auto* popup = Frame<PlinkoOutOfBallsPopup>("plinko_out_of_balls_popup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->ExtraBallCost(), UIHelper::FormatCurrency("diamond", price));
    Click(*popup->gameObject(), "Box/Purchase");
    Settle();
    EXPECT_DOUBLE_EQ(Diamonds(), before) << "nothing is spent before the player says yes";
    ASSERT_FALSE(UIViews::Popup::ShopConfirmation.Shown().empty());
    EXPECT_EQ(UIViews::Popup::ShopConfirmation.Shown().back().name, UIHelper::Translate("UI/plinko/buy_balls"));
    EXPECT_EQ(UIViews::Popup::ShopConfirmation.Shown().back().description, "+1");
    Confirm();
    EXPECT_DOUBLE_EQ(Diamonds(), before - price);
    EXPECT_EQ(contexts.game().plinkoMiniGame().remainingBalls, 1);
    EXPECT_FALSE(layer->IsActive("plinko_out_of_balls_popup"));
    // Takes the bought ball away again but keeps the session data. Resetting that too would put
    // the price back to 10.
    contexts.game().ReplacePlinkoMiniGame(0, contexts.game().plinkoMiniGame().sessionData);
  }
  EXPECT_EQ(contexts.game().plinkoMiniGame().sessionData.extraBallPurchase, 3);
  // Short of diamonds: the shop opens on them and the popup stays.
  CurrencyExtensions::SetCurrency(contexts.meta(), "diamond", 5);
  UIViews::Popup::PlinkoOutOfBalls.Show();
  Settle();
  Click(*Frame<PlinkoOutOfBallsPopup>("plinko_out_of_balls_popup")->gameObject(), "Box/Purchase");
  Settle();
  // The three paid purchases never opened the shop, so the single entry belongs to this click,
  // where 5 diamonds face a price of 20.
  ASSERT_EQ(UIViews::Popup::Shop.Shown().size(), 1u);
  EXPECT_DOUBLE_EQ(Diamonds(), 5);
  EXPECT_EQ(contexts.game().plinkoMiniGame().remainingBalls, 0);
  EXPECT_TRUE(layer->IsActive("plinko_out_of_balls_popup"));
}

TEST_F(PlinkoPopupsTest, LeavingClaimsWithoutClosingAndTheCompletedPopupListsEveryStage) {
  // 400 is past the last threshold of 300, so all three stages count.
  Session(0, 400);
  UIViews::Popup::PlinkoCompleted.Show();
  Settle();
  auto* completed = Frame<PlinkoCompletedPopup>("plinko_completed_popup");
  ASSERT_NE(completed, nullptr);
  // Every stage's draw gathered by id: one of {1, 10}, then both, then 1000.
  ASSERT_EQ(Ids(completed->Rewards()), std::vector<std::string>{"gold"});
  // 1011 is the certain part: 1 + 10 from the second stage, which draws both pool entries, and
  // 1000 from the third. What is left is the first stage's single draw, so the total is 1012 or
  // 1021.
  const double gold = completed->Rewards().front()->reward.second->amount - 1011;
  EXPECT_TRUE(gold == 1 || gold == 10) << gold;
  Click(*completed->gameObject(), "Box/Leave");
  EXPECT_EQ(Claims(), 1u);
  EXPECT_TRUE(layer->IsActive("plinko_completed_popup")) << "the board's leaving closes it";
  UIViews::Popup::PlinkoCompleted.Hide();
  Settle();
  UIViews::Popup::PlinkoOutOfBalls.Show();
  Settle();
  Click(*Frame<PlinkoOutOfBallsPopup>("plinko_out_of_balls_popup")->gameObject(), "Box/Leave");
  // The first claim is still in the group, so a second one makes two.
  EXPECT_EQ(Claims(), 2u);
}

// The undo restores the multipliers from the snapshot, not from the current sinks. Reversing them
// beforehand makes the difference visible: sink 0 holds 5 just before the undo and 1 after it.
TEST_F(PlinkoPopupsTest, AnUndoGivesTheBallBackDropsItsScoreAndReopensTheBlockedSink) {
  GameEntity* state = Session(2, 90);
  OrderedMap<int32_t, int32_t> before;
  // The snapshot maps sink index to multiplier: 0, 2, 3, 4, 5.
  for (int32_t i = 0; i < 5; ++i) before[i] = PlinkoExtensions::kMultipliers[i];
  state->AddPlinkoUndoableScore(0, before);
  // The sinks were shuffled since the ball scored.
  for (int32_t i = 0; i < 5; ++i) Sink(i)->ReplacePlinkoSinkMultiplier(PlinkoExtensions::kMultipliers[4 - i]);
  bool ran = false;
  // The callback is set on the popup's properties as it is shown. It tells the opener that the
  // undo went through, so it must stay silent until the purchase is confirmed.
  UIViews::Popup::PlinkoUndo.Show([&ran](PlinkoUndoPopupProperties& p) { p.onUndo = [&ran] { ran = true; }; });
  Settle();
  auto* popup = Frame<PlinkoUndoPopup>("plinko_undo_popup");
  ASSERT_NE(popup, nullptr);
  // A score of zero switches the popup to its other look: the Skelly object replaces the points
  // line.
  EXPECT_TRUE(popup->IsSkelly());
  EXPECT_EQ(popup->Points(), "0");
  EXPECT_TRUE(popup->gameObject()->Find("Box/Skelly")->activeSelf());
  EXPECT_FALSE(popup->gameObject()->Find("Box/Points")->activeSelf());
  EXPECT_EQ(TextOf(*popup->gameObject(), "Box/Cost"), UIHelper::FormatCurrency("diamond", 5));
  Click(*popup->gameObject(), "Box/Undo");
  Settle();
  // The click has only opened the confirmation so far.
  EXPECT_FALSE(ran);
  Confirm();
  EXPECT_TRUE(ran);
  EXPECT_DOUBLE_EQ(Diamonds(), 45);
  // The ball scored nothing, so the total stays at 90, while the ball count goes from 2 to 3 and
  // the price of 5 leaves 45 diamonds.
  EXPECT_DOUBLE_EQ(state->plinkoScore().total, 90);
  EXPECT_EQ(contexts.game().plinkoMiniGame().remainingBalls, 3);
  EXPECT_EQ(contexts.game().plinkoMiniGame().sessionData.undoPurchase, 1);
  // Using the snapshot up is what keeps one ball from being undone twice, as the second attempt
  // below shows.
  EXPECT_FALSE(state->hasPlinkoUndoableScore());
  std::vector<int32_t> now;
  for (int32_t i = 0; i < 5; ++i) now.push_back(Sink(i)->plinkoSinkMultiplier().multiplier);
  EXPECT_EQ(now, (std::vector<int32_t>{1, 2, 3, 4, 5})) << "a saved 0 comes back as 1";
  EXPECT_FALSE(layer->IsActive("plinko_undo_popup"));
  // Nothing left to undo: nothing is bought.
  UIViews::Popup::PlinkoUndo.Show();
  Settle();
  Click(*Frame<PlinkoUndoPopup>("plinko_undo_popup")->gameObject(), "Box/Undo");
  Settle();
  EXPECT_FALSE(layer->IsActive("shop_confirmation_popup"));
  EXPECT_DOUBLE_EQ(Diamonds(), 45);
  EXPECT_EQ(contexts.game().plinkoMiniGame().remainingBalls, 3);
}

// The snapshot disappears between the click and the yes, so checking it only at the click would
// not be enough: the purchase has to look again when it is confirmed.
TEST_F(PlinkoPopupsTest, AnUndoWhoseBallWasTakenBackWhileConfirmingSpendsNothing) {
  GameEntity* state = Session(1, 60);
  state->AddPlinkoUndoableScore(20, OrderedMap<int32_t, int32_t>{});
  UIViews::Popup::PlinkoUndo.Show();
  Settle();
  Click(*Frame<PlinkoUndoPopup>("plinko_undo_popup")->gameObject(), "Box/Undo");
  Settle();
  // The next ball was dropped meanwhile: its snapshot replaced nothing to undo.
  state->RemovePlinkoUndoableScore();
  Confirm();
  EXPECT_DOUBLE_EQ(Diamonds(), 50);
  EXPECT_DOUBLE_EQ(state->plinkoScore().total, 60);
  EXPECT_EQ(contexts.game().plinkoMiniGame().remainingBalls, 1);
  // The count of bought undos stays put as well, so the next undo still costs 5.
  EXPECT_EQ(contexts.game().plinkoMiniGame().sessionData.undoPurchase, 0);
}

TEST_F(PlinkoPopupsTest, AUndoOfAScoringBallTakesItsPointsAwayAtTheSecondPrice) {
  GameEntity* state = Session(0, 130);
  // One undo is recorded as bought, which moves the price to the second entry, 8, and leaves 50 -
  // 8 = 42 diamonds.
  contexts.game().ReplacePlinkoMiniGame(0, PlinkoMiniGameComponent::Data{0, 1, 77, {}});
  state->AddPlinkoUndoableScore(40.5, OrderedMap<int32_t, int32_t>{});
  contexts.meta().ReplaceStats(StatsData{});
  // The stats are copied, changed and put back through ReplaceStats, so the change goes through
  // the context and not into the stored component directly.
  StatsData stats = contexts.meta().stats().data;
  stats.disableConfirmationPopup = true;
  contexts.meta().ReplaceStats(stats);
  UIViews::Popup::PlinkoUndo.Show();
  Settle();
  auto* popup = Frame<PlinkoUndoPopup>("plinko_undo_popup");
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->IsSkelly());
  EXPECT_EQ(TextOf(*popup->gameObject(), "Box/Points"), "This ball scored 40.5");
  Click(*popup->gameObject(), "Box/Undo");
  Settle();
  EXPECT_FALSE(layer->IsActive("shop_confirmation_popup")) << "confirmations are off";
  EXPECT_DOUBLE_EQ(Diamonds(), 42);
  // 130 - 40.5 = 89.5: only the undone ball's points are taken off.
  EXPECT_DOUBLE_EQ(state->plinkoScore().total, 89.5);
  EXPECT_EQ(contexts.game().plinkoMiniGame().remainingBalls, 1);
}

// The board's queue: a ball in the blocked sink opens the undo; declining
// counts the ball (its sink is used, so the sinks are dealt again), buying
// the undo does not.
TEST_F(PlinkoPopupsTest, ABlockedSinkOpensTheUndoAndOnlyDecliningUsesTheSink) {
  GameEntity* state = Session(3, 50);
  // Declining runs first and buying second, on the same session; the end of the loop body blocks
  // sink 0 again for the next pass.
  for (bool buy : {false, true}) {
    SCOPED_TRACE(buy);
    // A new queue and system for each pass, so no action is carried over from the one before.
    ActionQueueService queues;
    BallEnteredSinkSystem landed(contexts, &queues);
    GameEntity* ball = contexts.game().CreateEntity();
    ball->isPlinkoBall(true);
    // The total is kept and 30 becomes the current score. Sink 0 multiplies it by 0, so the ball
    // counts as a zero score and the popup takes its Skelly look.
    state->ReplacePlinkoScore(state->plinkoScore().total, 30);
    ball->AddEnteredSink(0);
    landed.Execute();
    ActionQueue& queue = queues[PlinkoExtensions::kQueue];
    // The queue is updated by hand, one step a frame, until the popup opens. The limit of 200
    // turns a popup that never comes into a failed assertion instead of an endless loop.
    for (int32_t frame = 0; frame < 200 && !layer->IsActive("plinko_undo_popup"); ++frame) {
      queue.Update();
      RunFrames(1);
    }
    ASSERT_TRUE(layer->IsActive("plinko_undo_popup"));
    auto* popup = Frame<PlinkoUndoPopup>("plinko_undo_popup");
    EXPECT_TRUE(popup->IsSkelly());
    if (buy) {
      Click(*popup->gameObject(), "Box/Undo");
      Settle();
      Confirm();
    } else {
      UIViews::Popup::PlinkoUndo.Hide();
      Settle();
    }
    // The queue waits on the popup's outcome, so it needs more updates after the popup closes
    // before it runs empty.
    for (int32_t frame = 0; frame < 60 && queue.HasAction(); ++frame) {
      queue.Update();
      RunFrames(1);
    }
    EXPECT_FALSE(queue.HasAction());
    // Declining marks the sink as used and leaves its multiplier at 0. Buying leaves it unused and
    // raises the 0 to 1, which opens it.
    EXPECT_EQ(Sink(0)->isSinkUsed(), !buy);
    EXPECT_EQ(Sink(0)->plinkoSinkMultiplier().multiplier, buy ? 1 : 0);
    Sink(0)->isSinkUsed(false);
    Sink(0)->ReplacePlinkoSinkMultiplier(0);
  }
}

TEST_F(PlinkoPopupsTest, TheEventPopupPreviewsTheLastStageAndEntersFreeAtOnceElseAfterTheConfirmation) {
  MetaEntity* event = contexts.meta().CreateEntity();
  event->AddUniqueId(PlinkoExtensions::kEventId);
  event->isPlinkoEvent(true);
  UIViews::Popup::PlinkoEvent.Show();
  Settle();
  auto* popup = Frame<PlinkoEventPopup>("plinko_event_popup");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->EventEntity(), event);
  // The title is the event's own, through the entity the popup hands on.
  auto* title = popup->gameObject()->Find("Box/Title")->GetComponent<InGameEventViewModel>();
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->ID(), PlinkoExtensions::kEventId);
  // The preview covers the last stage alone: one draw from pool_b, so exactly 1000 with nothing
  // from pool_a added.
  ASSERT_EQ(Ids(popup->Rewards()), std::vector<std::string>{"gold"});
  EXPECT_DOUBLE_EQ(popup->Rewards().front()->reward.second->amount, 1000);
  EXPECT_EQ(popup->EntryCost(), UIHelper::FormatCurrency("plinko_ball", 1));
  // One free entry: in without a question.
  Click(*popup->gameObject(), "Box/Enter");
  Settle();
  EXPECT_TRUE(event->hasEnterInGameEvent());
  EXPECT_FALSE(layer->IsActive("shop_confirmation_popup"));
  // Removed by hand, as nothing here acts on the entry request; left in place, it would hide
  // whether the next click makes a new one.
  event->RemoveEnterInGameEvent();
  // Records one entry, which uses up the single free one, so the fee of one plinko_ball applies
  // from here on.
  event->ReplaceInGameEvent(1, DateTime{});
  struct Case {
    double balls;
    bool entered;
  };
  // With no balls the click leads to the shop and no entry is requested; with three it leads to
  // the confirmation, and the request appears only after the yes.
  for (const Case& c : {Case{0, false}, Case{3, true}}) {
    SCOPED_TRACE(c.balls);
    CurrencyExtensions::SetCurrency(contexts.meta(), "plinko_ball", c.balls);
    // Emptied in each pass so that the count of one refers to this click alone.
    UIViews::Popup::Shop.ClearShown();
    UIViews::Popup::PlinkoEvent.Show();
    Settle();
    Click(*Frame<PlinkoEventPopup>("plinko_event_popup")->gameObject(), "Box/Enter");
    Settle();
    if (c.entered) {
      EXPECT_FALSE(event->hasEnterInGameEvent()) << "nothing before the yes";
      Confirm();
    } else {
      ASSERT_EQ(UIViews::Popup::Shop.Shown().size(), 1u);
    }
    EXPECT_EQ(event->hasEnterInGameEvent(), c.entered);
    // The framework takes the fee, not the popup.
    EXPECT_DOUBLE_EQ(CurrencyExtensions::GetCurrency(contexts.meta(), "plinko_ball"), c.balls);
  }
}

}  // namespace
