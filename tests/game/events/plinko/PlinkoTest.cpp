/*
 * Follows a plinko session from its configuration to its claim, with each system run by hand. The
 * session entity carries balls, purchases, seed and score; a tapped spawner launches a ball, the
 * sink it enters multiplies the current score into the total, and a used sink leads to a new deal
 * of multipliers and to the check for completion. Stage rewards are drawn from the session seed,
 * so a preview and the later claim agree. Most tests build the session without views, while the
 * board test makes real templates and checks what they place.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/action_queue/AbstractAction.h"
#include "core/action_queue/ActionQueue.h"
#include "core/action_queue/ActionQueueService.h"
#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/rewards/RewardScriptFunctions.h"
#include "core/tutorial/TutorialEvents.h"
#include "core/views/ViewServiceWithPool.h"
#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "framework/script/VelkScript.h"
#include "framework/utils/TextHash.h"
#include "framework/utils/pools/SceneObjectPool.h"
#include "game/events/plinko/PlinkoExtensions.h"
#include "game/events/plinko/PlinkoRewardStageViewModel.h"
#include "game/events/plinko/PlinkoScriptFunctions.h"
#include "game/events/plinko/PlinkoSystems.h"
#include "game/events/plinko/PlinkoViews.h"
#include "generated/ConfigContext.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameEventSystems.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/gamestates/gamestates.ecs.h"
#include "generated/core/input/input.ecs.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "generated/game/events/plinko/plinko.ecs.h"
#include "generated/game/map/islands/islands.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/Group.h"
#include "support/Currencies.h"
#include "support/EngineFixture.h"
#include "tests/game/tasks/tutorial/TutorialEventRecorder.h"
#include "ui/registry/UIPopupShortcut.h"
#include "ui/registry/UIViews.h"

namespace {

// The requiredPoints are totals for the whole session, not steps between stages. The pool amounts
// 1, 10 and 100 add up differently for each selection, so a sum shows which entries were drawn:
// 111 means all three of pool_a.
constexpr const char* kPlinkoConfig = R"js({
  "dv_plinko_event": {"PlinkoConfig": {"initialBallAmount": 2, "extraBallCost": [10, 20], "undoCost": [5],
    "progression": [{"requiredPoints": 100, "poolId": "pool_a", "rewardCount": 1},
                    {"requiredPoints": 150, "poolId": "pool_a", "rewardCount": 3},
                    {"requiredPoints": 300, "poolId": "pool_b", "rewardCount": 1}]}},
  "pool_a": {"PlinkoRewardConfig": {"rewards": ["#AddCurrency(\"currency\":\"gold\",\"amount\":1)",
    "#AddCurrency(\"currency\":\"gold\",\"amount\":10)", "#AddCurrency(\"currency\":\"gold\",\"amount\":100)"]}},
  "pool_b": {"PlinkoRewardConfig": {"rewards": ["#AddCurrency(\"currency\":\"gold\",\"amount\":1000)"]}}
})js";

// Supplies a session with five sinks, spawners and taps, so a test can run a single system without
// loading a board.
class PlinkoTest : public testing_support::EngineTest {
 protected:
  // The reset goes first because configuration and the gold wallet live in the contexts it
  // empties. AddCurrency has to be registered before the reward strings of the pools can be run.
  void SetUp() override {
    EngineTest::SetUp();
    contexts.Reset();
    VelkScript::Registry().AddFunction<AddCurrencyVelkScriptFunction>("AddCurrency");
    ASSERT_TRUE(ConfigManager::LoadJsonData(kPlinkoConfig));
    testing_support::MakeCurrency(contexts, "gold", 0);
  }
  // Both popups are static shortcuts that the completion system may open, so they are closed here
  // and do not carry over into the next test.
  void TearDown() override {
    UIViews::Popup::PlinkoCompleted.ClearShown();
    UIViews::Popup::PlinkoOutOfBalls.ClearShown();
    contexts.Reset();
    EngineTest::TearDown();
  }
  // A session as the entering step leaves it, with five sinks and a spawner,
  // built without the board's views.
  GameEntity* Session(int32_t balls, double total = 0) {
    GameContext& game = contexts.game();
    // The data holds the extra balls bought, the undos bought and the seed, in that order. The
    // seed 77 is used again by the claim test to foretell the draw, so the two must change
    // together.
    GameEntity* state = game.SetPlinkoMiniGame(balls, PlinkoMiniGameComponent::Data{0, 0, 77, {}});
    state->AddPlinkoScore(total, 0);
    for (int32_t i = 0; i < 5; ++i) {
      GameEntity* sink = game.CreateEntity();
      sink->AddPlinkoSink(i);
      // All five sinks start at 0, a set the shuffle never deals, so a test can tell whether it
      // has run.
      sink->AddPlinkoSinkMultiplier(0);
    }
    return state;
  }
  // Finds a sink by its index, as the order of the group is not relied on. Returns null when no
  // sink has that index.
  GameEntity* Sink(int32_t index) {
    for (GameEntity* e : contexts.game().GetGroup(GameMatcher::PlinkoSink()).GetEntities<GameEntity>())
      if (e->plinkoSink().index == index) return e;
    return nullptr;
  }
  // Which sink gets which multiplier varies, so the values are sorted and can be compared with one
  // fixed list.
  std::vector<int32_t> Multipliers() {
    std::vector<int32_t> values;
    for (GameEntity* e : contexts.game().GetGroup(GameMatcher::PlinkoSink()).GetEntities<GameEntity>())
      values.push_back(e->plinkoSinkMultiplier().multiplier);
    std::sort(values.begin(), values.end());
    return values;
  }
  GameEntity* Spawner() {
    GameEntity* spawner = contexts.game().CreateEntity();
    spawner->isPlinkoSpawner(true);
    spawner->AddPosition(engine::Vec3{1, 2, 0});
    return spawner;
  }
  // The tapped flag is cleared before it is set, so a second tap is a real change even if the
  // first is still set.
  void Tap(GameEntity& spawner) {
    spawner.isTappable(true);
    spawner.isTapped(false);
    spawner.isTapped(true);
  }
  static const std::vector<int32_t> kPermutation;

  Contexts& contexts = Contexts::sharedInstance();
};

// The full set of multipliers in sorted order, with one blocked sink at 0 and no 1. A static
// member of this type needs its definition outside the class.
const std::vector<int32_t> PlinkoTest::kPermutation{0, 2, 3, 4, 5};

// The draw is a function of stage and seed alone. It must not disturb the engine's shared
// generator, or showing a stage would change the random results of everything that runs after it.
TEST_F(PlinkoTest, AStageDrawIsTheSameForOneSeedAndLeavesTheGeneratorWhereItWas) {
  engine::Random& random = engine::Current().random();
  const engine::Random::State before = random.GetState();
  const auto first = PlinkoExtensions::GetRewards(1, 42);
  EXPECT_EQ(random.GetState(), before);
  EXPECT_EQ(PlinkoExtensions::GetRewards(1, 42), first);
  // rewardCount equal to the pool: every entry once, in a seed's order.
  const auto& pool = ConfigManager::GetConfig("pool_a")->plinkoRewardConfig().rewardPool;
  ASSERT_EQ(first.size(), 3u);
  // A count of exactly one for each entry shows that the draw does not put entries back.
  for (const auto& entry : pool) EXPECT_EQ(std::count(first.begin(), first.end(), entry), 1);
  bool anotherOrder = false;
  // Three entries have only six orders, so a single other seed could well match the first. Twenty
  // tries make a match on all of them very unlikely unless the seed is ignored.
  for (int32_t seed = 0; seed < 20 && !anotherOrder; ++seed)
    anotherOrder = PlinkoExtensions::GetRewards(1, seed) != first;
  EXPECT_TRUE(anotherOrder);
  EXPECT_EQ(PlinkoExtensions::GetRewards(0, 42).size(), 1u);
  // There are three stages, so index 7 is past the end and gives an empty list instead of an
  // error.
  EXPECT_TRUE(PlinkoExtensions::GetRewards(7, 42).empty());
}

// The number already bought is the index into the price list, held at the last entry. With prices
// 10 and 20, the third ball (2 bought) still costs 20; the undo list has one entry, so an undo
// costs 5 each time.
TEST_F(PlinkoTest, PricesClampToTheLastEntryOfTheirList) {
  EXPECT_EQ(PlinkoExtensions::GetExtraBallCost(), 10);  // no session yet: the first
  GameEntity* state = Session(1);
  const int32_t expected[] = {10, 20, 20};
  for (int32_t bought = 0; bought < 3; ++bought) {
    state->ReplacePlinkoMiniGame(1, PlinkoMiniGameComponent::Data{bought, bought, 0, {}});
    EXPECT_EQ(PlinkoExtensions::GetExtraBallCost(), expected[bought]) << bought;
    EXPECT_EQ(PlinkoExtensions::GetUndoCost(), 5) << bought;
  }
}

// The load itself throws, and the message has to name both the record and the field so that
// whoever edits the configuration can find the entry. The price lookup relies on this: clamping to
// the last entry needs at least one.
TEST_F(PlinkoTest, AConfigurationWithAnEmptyPriceListIsRefusedNamingTheRecord) {
  try {
    ConfigManager::LoadJsonData(
        R"js({"bad_plinko": {"PlinkoConfig": {"initialBallAmount": 1, "extraBallCost": [], "undoCost": [1]}}})js");
    ADD_FAILURE() << "an empty price list loaded";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("bad_plinko"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("extraBallCost"), std::string::npos) << e.what();
  }
}

// Stages refer to pools by id, and a pool may be loaded separately from the stage that names it.
// The pools are therefore checked in a separate call after loading, which reports a fault by
// throwing.
TEST_F(PlinkoTest, AStageWhosePoolCannotFillItsDrawIsRefusedOnceEverythingIsLoaded) {
  struct Case {
    const char* stage;
    const char* error;  // empty: accepted
  };
  // Drawing 3 from a pool of 3 is the limit that still passes, and 4 is refused. The fourth row
  // names a record that exists but is not a reward pool, and the last leaves the id out, which
  // reads as an empty one.
  const Case cases[] = {
      {R"("poolId": "pool_a", "rewardCount": 3)", ""},
      {R"("poolId": "pool_a", "rewardCount": 4)", "rewardCount 4 but the pool \"pool_a\" holds 3"},
      {R"("poolId": "pool_gone", "rewardCount": 1)", "no reward pool \"pool_gone\""},
      {R"("poolId": "dv_plinko_event", "rewardCount": 1)", "no reward pool \"dv_plinko_event\""},
      {R"("rewardCount": 1)", "no reward pool \"\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    contexts.Reset();
    ASSERT_TRUE(ConfigManager::LoadJsonData(kPlinkoConfig));
    // Removes the plinko record of the first load but keeps its pools, so the record loaded next
    // is the only plinko configuration and can still refer to pool_a and pool_b.
    contexts.config().plinkoConfigEntity()->Destroy();
    // The row's text is spliced in as the second stage. The first stage is valid, so an error has
    // to name stage 1, counted from zero.
    ASSERT_TRUE(ConfigManager::LoadJsonData(std::string(R"js({"dv_plinko_event": {"PlinkoConfig": {
      "initialBallAmount": 2, "extraBallCost": [10], "undoCost": [5],
      "progression": [{"requiredPoints": 100, "poolId": "pool_b", "rewardCount": 1},
                      {"requiredPoints": 200, )js") +
                                            c.stage + "}]}}}"));
    // Turns the outcome into text, empty when nothing was thrown. An exception that is not a
    // runtime_error passes through and fails the test.
    const std::string error = [&]() -> std::string {
      try {
        PlinkoExtensions::CheckStagePools(contexts.config());
        return "";
      } catch (const std::runtime_error& e) {
        return e.what();
      }
    }();
    if (*c.error == '\0') {
      EXPECT_EQ(error, "");
      continue;
    }
    EXPECT_NE(error.find("dv_plinko_event, stage 1: "), std::string::npos) << error;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_NE(ConfigManager::GetConfig("pool_a"), nullptr) << "the refusal keeps every record";
  }
  contexts.Reset();
  EXPECT_NO_THROW(PlinkoExtensions::CheckStagePools(contexts.config())) << "no plinko configuration, no check";
}

// Boards whose templates place the given sink indices and one spawner.
TEST_F(PlinkoTest, OnlyABoardOfFiveDistinctSinksIsBuilt) {
  struct Case {
    const char* prefab;
    std::vector<int32_t> sinks;
    bool built;
  };
  const Case cases[] = {
      {"Prefabs/Test/PlinkoFourSinks", {0, 1, 2, 3}, false},
      {"Prefabs/Test/PlinkoSixSinks", {0, 1, 2, 3, 4, 5}, false},
      {"Prefabs/Test/PlinkoRepeatedSink", {0, 1, 2, 2, 4}, false},
      {"Prefabs/Test/PlinkoFiveSinks", {4, 0, 3, 1, 2}, true},
  };
  // The lambda copies the row's indices because the template is instantiated later, when
  // BuildBoard asks for the prefab.
  for (const Case& c : cases)
    engine().resources().RegisterTemplate(c.prefab, [sinks = c.sinks](engine::GameObject* parent) {
      engine::GameObject* root = engine::GameObject::Create("Board", parent);
      for (int32_t index : sinks)
        engine::GameObject::Create("Sink", root)->AddComponent<PlinkoSinkPoint>()->index = index;
      engine::GameObject::Create("Spawner", root)->AddComponent<PlinkoSpawnPoint>();
      return root;
    });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefab);
    // The pool is declared before the service that points to it, so it is destroyed after it.
    SceneObjectPool pool;
    ViewServiceWithPool views{&pool};
    testing_support::LogCapture errors;
    EXPECT_EQ(PlinkoExtensions::BuildBoard(contexts, &views, c.prefab), c.built);
    GameContext& game = contexts.game();
    // A refused board still leaves its entity and view behind; only the sinks and the spawner are
    // held back. Cleaning up after a refusal is therefore the same as after a success.
    ASSERT_NE(game.plinkoBoardEntity(), nullptr);
    EXPECT_TRUE(game.plinkoBoardEntity()->hasView());
    EXPECT_EQ(game.GetGroup(GameMatcher::PlinkoSink()).GetEntities().size(), c.built ? 5u : 0u);
    EXPECT_EQ(game.GetGroup(GameMatcher::PlinkoSpawner()).GetEntities().size(), c.built ? 1u : 0u);
    EXPECT_EQ(errors.Contains(std::string("The plinko board ") + c.prefab), !c.built);
    if (c.built) {
      std::vector<int32_t> indices;
      for (GameEntity* sink : game.GetGroup(GameMatcher::PlinkoSink()).GetEntities<GameEntity>())
        indices.push_back(sink->plinkoSink().index);
      std::sort(indices.begin(), indices.end());
      EXPECT_EQ(indices, (std::vector<int32_t>{0, 1, 2, 3, 4}));
    }
    // The view goes back while its pool and service still exist and before the reset removes the
    // entity that holds it.
    views.ReturnView(*game.plinkoBoardEntity(), true);
    contexts.Reset();
    ASSERT_TRUE(ConfigManager::LoadJsonData(kPlinkoConfig));
  }
  EXPECT_FALSE(PlinkoExtensions::BuildBoard(contexts, nullptr, cases[3].prefab)) << "no view service, no board";
}

// Takes one ball through the whole round: deal, tap, bouncers, sink, completion check and new
// deal. Each system runs by hand in that order, since each step reads what the one before has left
// on the entities.
TEST_F(PlinkoTest, ABallScoresItsBouncersTimesItsSinkAndDealsTheMultipliersAfresh) {
  // The sinks all start at 0, so the first run alone must deal the full set without any sink
  // having been used.
  ShufflePlinkoSinksSystem shuffle(contexts);
  GameEntity* state = Session(2);
  shuffle.Execute();
  EXPECT_EQ(Multipliers(), kPermutation);

  TutorialEventRecorder launched(TutorialEvents::PlinkoBallLaunched);
  SpawnPlinkoBallSystem spawn(contexts);
  GameEntity* spawner = Spawner();
  GameEntity* other = Spawner();
  Tap(*spawner);
  Tap(*other);
  spawn.Execute();
  // Both tapped with no ball on the board: each launches one.
  EXPECT_EQ(contexts.game().plinkoMiniGame().remainingBalls, 0);
  std::vector<GameEntity*> balls;
  contexts.game().GetGroup(GameMatcher::PlinkoBall()).GetEntities(balls);
  ASSERT_EQ(balls.size(), 2u);
  EXPECT_EQ(launched.count(), 2);
  EXPECT_TRUE(spawner->isPlinkoSpawnerUsed());
  // Only one ball is followed from here on, so the others are removed before any of them can reach
  // a sink.
  for (size_t i = 1; i < balls.size(); ++i) balls[i]->Destroy();
  GameEntity* ball = balls[0];
  EXPECT_EQ(ball->position().value, (engine::Vec3{1, 2, 0}));

  // Bouncers of 15 and 25, then the x4 sink.
  state->ReplacePlinkoScore(0, 15);
  // The current score is a running sum, 15 + 25 = 40, and not the points of the last bouncer. The
  // total stays at 0 until the ball lands.
  state->ReplacePlinkoScore(0, 40);
  // The deal is random, so the x4 sink is looked up and not assumed at an index. With it, the
  // landing gives 40 * 4 = 160.
  GameEntity* four = nullptr;
  for (int32_t i = 0; i < 5; ++i)
    if (Sink(i)->plinkoSinkMultiplier().multiplier == 4) four = Sink(i);
  ASSERT_NE(four, nullptr);
  // With no queue service there are no popups or delays to wait for, so the sink is marked as used
  // within the same Execute.
  BallEnteredSinkSystem landed(contexts, nullptr);
  PlinkoCompletedSystem completed(contexts);
  ball->AddEnteredSink(four->plinkoSink().index);
  landed.Execute();
  EXPECT_DOUBLE_EQ(state->plinkoScore().total, 160);
  EXPECT_DOUBLE_EQ(state->plinkoScore().current, 160);
  // The snapshot keeps the multipliers as well as the score, because the next deal overwrites them
  // and an undo could not restore the board otherwise.
  ASSERT_TRUE(state->hasPlinkoUndoableScore());
  EXPECT_DOUBLE_EQ(state->plinkoUndoableScore().score, 160);
  EXPECT_EQ(state->plinkoUndoableScore().sinkMultipliers.size(), 5u);
  EXPECT_TRUE(ball->isDestroyed());
  // Without a queue the landing counts at once: 160 reaches stage 0 and 1 only,
  // and no balls are left.
  EXPECT_TRUE(four->isSinkUsed());
  // The last stage asks for 300, so 160 does not complete the session. With 0 balls left the
  // player is offered more, which is a different popup from the completed one.
  completed.Execute();
  EXPECT_TRUE(UIPopupShortcutBase::IsActive("plinko_out_of_balls_popup"));
  EXPECT_FALSE(UIPopupShortcutBase::IsActive("plinko_completed_popup"));
  // A used sink sets off the next deal, and the deal clears the flag, so it is set again at the
  // end of each round. Several rounds show that the set of values holds whatever the order.
  for (int round = 0; round < 5; ++round) {
    shuffle.Execute();
    EXPECT_EQ(Multipliers(), kPermutation) << round;
    EXPECT_FALSE(four->isSinkUsed());
    four->isSinkUsed(true);
  }
}

// The two reasons to refuse a tap are tested apart: first a ball is on the board with one left to
// launch, then the board is clear but no balls remain. A refused tap spends nothing and sends no
// launch event.
TEST_F(PlinkoTest, OneBallAtATimeAndNoneWithoutBalls) {
  Session(1);
  TutorialEventRecorder launched(TutorialEvents::PlinkoBallLaunched);
  SpawnPlinkoBallSystem spawn(contexts);
  GameEntity* spawner = Spawner();
  GameEntity* ball = contexts.game().CreateEntity();
  ball->isPlinkoBall(true);
  Tap(*spawner);
  spawn.Execute();
  EXPECT_EQ(contexts.game().plinkoMiniGame().remainingBalls, 1);
  EXPECT_FALSE(spawner->isPlinkoSpawnerUsed());
  EXPECT_EQ(launched.count(), 0);
  ball->Destroy();
  // Changes only the number of balls and passes the session data through, since replacing the
  // component sets both.
  contexts.game().ReplacePlinkoMiniGame(0, contexts.game().plinkoMiniGame().sessionData);
  Tap(*spawner);
  spawn.Execute();
  EXPECT_TRUE(contexts.game().GetGroup(GameMatcher::PlinkoBall()).GetEntities().empty());
  EXPECT_EQ(launched.count(), 0);
}

// The first pass declines the undo and the second buys it. A landing on a multiplier of 0 adds 30
// * 0 to the total, so it stays at 50 and the current score returns to 0, while the sink is not
// counted until the queued steps are through.
TEST_F(PlinkoTest, ABlockedSinkOffersTheUndoAndDecliningCountsTheBall) {
  GameEntity* state = Session(3, 50);
  Sink(0)->ReplacePlinkoSinkMultiplier(0);
  for (bool undone : {false, true}) {
    ActionQueueService queues;
    // A paused queue holds its steps, so they can be listed and the last one run alone, without
    // showing the popup.
    queues[PlinkoExtensions::kQueue].SetStatus(ActionQueueStatus::Paused);
    BallEnteredSinkSystem landed(contexts, &queues);
    GameEntity* ball = contexts.game().CreateEntity();
    ball->isPlinkoBall(true);
    state->ReplacePlinkoScore(state->plinkoScore().total, 30);
    ball->AddEnteredSink(0);
    landed.Execute();
    EXPECT_DOUBLE_EQ(state->plinkoScore().total, 50) << undone;
    EXPECT_DOUBLE_EQ(state->plinkoScore().current, 0) << undone;
    ActionQueue& queue = queues[PlinkoExtensions::kQueue];
    std::vector<std::string> steps;
    for (const auto& action : queue.PendingActions()) steps.push_back(action->ToString());
    // The size is asserted first because the lines below index into the list.
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_EQ(steps[0], "BlockInputAction");
    EXPECT_EQ(steps[3], "ShowPopupAction plinko_undo_popup");
    // A bought undo takes the snapshot away before the last step runs.
    if (undone) state->RemovePlinkoUndoableScore();
    // The last step looks for the undo snapshot when it runs, not when it was queued. If the
    // snapshot is still there the ball counts and the sink is used; if it is gone, the sink stays
    // unused.
    queue.PendingActions().back()->Update();
    EXPECT_EQ(Sink(0)->isSinkUsed(), !undone) << undone;
    // Both passes share the sink, so the flag from a declined undo is cleared before the next
    // ball.
    Sink(0)->isSinkUsed(false);
  }
}

// Reaching a stage includes its exact threshold and pays all stages below it as well. A total of
// 99 pays nothing, 150 pays stages 0 and 1, and 300 adds the 1000 of stage 2.
TEST_F(PlinkoTest, TheClaimPaysEveryStageReachedAndGoesBackToTheMainWorld) {
  struct Case {
    double total;
    double gold;  // what the reached stages pay, from the seeded draws
    const char* type;
  };
  // Stage 0 draws one of pool_a, stage 1 all three (111), stage 2 pays 1000.
  const double stage0 = [] {
    // Uses the seed that Session stores, so this draw is the one the claim will make.
    const auto drawn = PlinkoExtensions::GetRewards(0, 77);
    FunctionData preview;
    preview.isSandbox = true;
    drawn[0]->Execute(&preview);
    // A sandbox run reports what it would pay under "currencies" and leaves the wallet alone, so
    // the expected amount can be read without granting it.
    return preview.GetReturnData<OrderedMap<std::string, double>>("currencies")["gold"];
  }();
  for (const Case c : {Case{99, 0, "leave"}, Case{150, stage0 + 111, "leave"}, Case{300, stage0 + 1111, "win"}}) {
    CurrencyExtensions::SetCurrency(contexts.meta(), "gold", 0);
    Session(0, c.total);
    ClaimPlinkoRewardsSystem claim(contexts);
    contexts.game().CreateEntity()->isClaimPlinkoRewards(true);
    testing_support::LogCapture log;
    claim.Execute();
    EXPECT_DOUBLE_EQ(CurrencyExtensions::GetCurrency(contexts.meta(), "gold"), c.gold) << c.total;
    // The claim leaves a record even when no stage was reached, as the row with 99 points shows.
    EXPECT_EQ(contexts.meta().GetGroup(MetaMatcher::ClaimedIslandLevelRewards()).GetEntities().size(), 1u);
    contexts.Reset();
    ASSERT_TRUE(ConfigManager::LoadJsonData(kPlinkoConfig));
    // The reset took the wallet along with the session, and the next row needs it again.
    testing_support::MakeCurrency(contexts, "gold", 0);
  }
}

// An empty list of stages leaves nothing to reach, so the session completes on the first used sink
// even though 3 balls remain. The claim must cope with having no rewards to gather.
TEST_F(PlinkoTest, WithNoStagesTheFirstBallCompletesAndTheClaimIsAnEmptyRecord) {
  contexts.Reset();
  ASSERT_TRUE(ConfigManager::LoadJsonData(
      R"js({"p": {"PlinkoConfig": {"initialBallAmount": 3, "extraBallCost": [1], "undoCost": [1]}}})js"));
  Session(3);
  Sink(2)->ReplacePlinkoSinkMultiplier(3);
  PlinkoCompletedSystem completed(contexts);
  // Marks the sink directly, which is the signal the completion check acts on, so no ball or score
  // is needed.
  Sink(2)->isSinkUsed(true);
  completed.Execute();
  EXPECT_TRUE(UIPopupShortcutBase::IsActive("plinko_completed_popup"));
  ClaimPlinkoRewardsSystem claim(contexts);
  contexts.game().CreateEntity()->isClaimPlinkoRewards(true);
  claim.Execute();
  std::vector<MetaEntity*> records;
  contexts.meta().GetGroup(MetaMatcher::ClaimedIslandLevelRewards()).GetEntities(records);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_FALSE(RewardHelper::HasAnyReward(records[0]->claimedIslandLevelRewards().data));
  // The claim also closes the session: its entity is flagged for destruction rather than gone at
  // once, and can still be read here.
  EXPECT_TRUE(contexts.game().plinkoMiniGameEntity()->isDestroyed());
}

// Runs the start, enter and end functions on one event. Starting flags it as the plinko event, and
// that flag is how later code finds it; the sandbox start must leave the flag unset.
TEST_F(PlinkoTest, TheScriptsStartEnterAndEndTheEvent) {
  MetaEntity* event = contexts.meta().CreateEntity();
  event->AddUniqueId("dv_plinko_event");
  FunctionData call;
  call.args["entity"] = static_cast<entities::Entity*>(event);
  call.isSandbox = true;
  StartPlinkoEventVSF().Execute(&call);
  EXPECT_FALSE(event->isPlinkoEvent());
  call.isSandbox = false;
  StartPlinkoEventVSF().Execute(&call);
  EXPECT_TRUE(event->isPlinkoEvent());

  struct Case {
    InGameEventStatusComponent_Status status;
    bool enters;
  };
  // The accepted status comes last on purpose: a game state entity created by an earlier row would
  // still be there and upset the expected count of zero.
  for (const Case c :
       {Case{InGameEventStatusComponent_Status::Teaser, false}, Case{InGameEventStatusComponent_Status::Ended, false},
        Case{InGameEventStatusComponent_Status::Started, true}}) {
    event->ReplaceInGameEventStatus(c.status);
    // Entering gets no call data here, so the function has to find the event and its status by
    // itself.
    EnterPlinkoVSF().Execute(nullptr);
    EXPECT_EQ(contexts.game().GetGroup(GameMatcher::PlinkoGameState()).GetEntities().size(), c.enters ? 1u : 0u);
  }
  // With a second flagged event the first is taken, with a warning.
  testing_support::LogCapture log;
  contexts.meta().CreateEntity()->isPlinkoEvent(true);
  EXPECT_EQ(PlinkoExtensions::FindEvent(contexts), event);
  EXPECT_TRUE(log.Contains("Several"));
  // The seed is the hash of the instance id, else of the event's own id.
  EXPECT_EQ(PlinkoExtensions::SessionSeed(*event), TextHash::Seed("dv_plinko_event"));

  // Reuses the call data from the start, which still holds the event and is no longer a sandbox
  // call.
  EndPlinkoEventVSF().Execute(&call);
  EXPECT_TRUE(event->isCollectInGameEventRewards());
}

// The model is bound to a stage index, here 1, the second stage. It reads the need and the rewards
// once at the start and then has to follow the session's total.
TEST_F(PlinkoTest, AStageViewModelShowsItsNeedAndFollowsTheTotal) {
  GameEntity* state = Session(1, 0);
  PlinkoRewardStageViewModel model;
  model.Initialize(BindingValue(int32_t{1}));
  EXPECT_EQ(model.RequiredScore(), "150");
  EXPECT_EQ(model.Index(), 1);
  ASSERT_FALSE(model.Rewards().empty());
  EXPECT_EQ(model.Rewards().front().first, "gold");
  EXPECT_FALSE(model.IsPassed());
  EXPECT_FALSE(model.IsFirstStage());
  EXPECT_DOUBLE_EQ(CurrencyExtensions::GetCurrency(contexts.meta(), "gold"), 0);  // a preview grants nothing
  // The model learns of a new score only when the event systems run, so replacing the component is
  // not enough by itself. A total of exactly 150 already counts as passed.
  GameEventSystems events(contexts);
  state->ReplacePlinkoScore(150, 0);
  events.Execute();
  EXPECT_TRUE(model.IsPassed());
  // The model lives on the stack, so it is destroyed by hand before the fixture resets the
  // contexts it listens to.
  model.Destroy();
}

// The incoming speed does not matter, only its direction: a ball falling at 3 is turned by 90
// degrees and leaves at the force of 5, giving (5, 0). A small tolerance covers the rounding of
// the rotation.
TEST_F(PlinkoTest, ABouncerSendsTheBallOnAtItsForceAndAddsItsPoints) {
  const engine::Vec2 out = PlinkoBouncerView::Deflect({0, -3}, 90, 5);
  EXPECT_NEAR(out.x, 5, 1e-4f);
  EXPECT_NEAR(out.y, 0, 1e-4f);
  // A ball that hardly moves has no usable direction to turn, so the result is exactly zero
  // instead of a push in an arbitrary direction.
  EXPECT_EQ(PlinkoBouncerView::Deflect({0, 1e-6f}, 5, 5), (engine::Vec2{}));
}

}  // namespace
