/*
 * Checks the treasure mine from the drawing of a single floor to the end of a run and its entry
 * through the event scripts. A run lives as one component in the meta context: CreateRun puts it
 * on floor 0, MoveToNextFloor draws the floor data, AddReward notes what was taken, and EndRun
 * settles the rewards and removes the component. Taken rewards are kept as pool, id and seed
 * rather than as amounts, so the preview and the payout are worked out separately and have to
 * agree.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/rewards/RewardScriptFunctions.h"
#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "framework/script/VelkScript.h"
#include "framework/utils/TextHash.h"
#include "game/events/treasure_mine/TreasureMineExtensions.h"
#include "game/events/treasure_mine/TreasureMineScriptFunctions.h"
#include "game/events/treasure_mine/TreasureMineViewModels.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaEventSystems.h"
#include "generated/core/common/common.ecs.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "support/Currencies.h"
#include "support/EngineFixture.h"
#include "ui/registry/UIViews.h"

namespace {

namespace TM = TreasureMineExtensions;

// Pools A (five gold rewards), B (four diamond ones) and C (too few);
// floor 5 is the final floor, drawn from predefined pools.
constexpr const char* kTreasureMineConfig = R"json({
  "mine": {"TreasureMineConfig": {"enemyEncounterContinueCost": [5, 10, 20], "floors": {
    "1": {"rewardPoolWeights": {"A": 1}, "predefinedRewardPools": ["-"], "canHaveEnemy": true, "prefab": "room", "chestCost": 2},
    "2": {"rewardPoolWeights": {"A": 2.5, "B": 0}, "predefinedRewardPools": ["-"], "canHaveEnemy": false, "prefab": "room", "chestCost": 0},
    "3": {"rewardPoolWeights": {"A": 1, "B": 1}, "predefinedRewardPools": ["-"], "canHaveEnemy": true, "prefab": "room", "chestCost": 0},
    "4": {"rewardPoolWeights": {"C": 1}, "predefinedRewardPools": ["-"], "canHaveEnemy": true, "prefab": "room", "chestCost": 0},
    "5": {"rewardPoolWeights": {"A": 1}, "predefinedRewardPools": ["A", "B", "A"], "canHaveEnemy": true, "prefab": "final", "chestCost": 0}}}},
  "pool_a": {"TreasureMineRewardPoolConfig": {"rarity": "A", "chestPrefab": "chest_a", "chestSprite": "", "rewards": {
    "a1": "#AddCurrency(\"currency\":\"gold\",\"amount\":8)",
    "a2": "#AddCurrency(\"currency\":\"gold\",\"amount\":1007)",
    "a3": "#AddCurrency(\"currency\":\"gold\",\"amount\":2007)",
    "a4": "#AddCurrency(\"currency\":\"gold\",\"amount\":3007)",
    "a5": "#AddCurrency(\"currency\":\"gold\",\"amount\":4007)"}}},
  "pool_b": {"TreasureMineRewardPoolConfig": {"rarity": "B", "chestPrefab": "chest_b", "chestSprite": "", "rewards": {
    "b1": "#AddCurrency(\"currency\":\"diamond\",\"amount\":1)", "b2": "#AddCurrency(\"currency\":\"diamond\",\"amount\":2)",
    "b3": "#AddCurrency(\"currency\":\"diamond\",\"amount\":3)", "b4": "#AddCurrency(\"currency\":\"diamond\",\"amount\":4)"}}},
  "pool_c": {"TreasureMineRewardPoolConfig": {"rarity": "C", "chestPrefab": "chest_c", "chestSprite": "", "rewards": {
    "c1": "#AddCurrency(\"currency\":\"gold\",\"amount\":1)", "c2": "#AddCurrency(\"currency\":\"gold\",\"amount\":2)"}}}
})json";

// The contexts and the popup's list of showings outlive a test. Both are cleared at the end, or a
// later count of showings would include earlier ones.
class TreasureMineTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    contexts.Reset();
    VelkScript::Registry().AddFunction<AddCurrencyVelkScriptFunction>("AddCurrency");
    ASSERT_TRUE(ConfigManager::LoadJsonData(kTreasureMineConfig));
    testing_support::MakeCurrency(contexts, "gold", 0);
    testing_support::MakeCurrency(contexts, "diamond", 0);
    // Tickets start at 0, so a test that wants no ticket offer at the end of a run has to add some
    // first.
    testing_support::MakeCurrency(contexts, TM::kTicket, 0);
  }
  void TearDown() override {
    UIViews::Popup::TreasureMine.ClearShown();
    contexts.Reset();
    EngineTest::TearDown();
  }
  // Builds an event with id, status and metrics and runs the start script on it, which marks it as
  // a mine event. The status stays what the caller chose, so an event can be marked before it has
  // started.
  MetaEntity* Event(InGameEventStatusComponent_Status status) {
    MetaEntity* event = contexts.meta().CreateEntity();
    event->AddUniqueId(TM::kEventId);
    event->AddInGameEventStatus(status);
    InGameEventMetricsComponent_Data data;
    // The seed of the final rewards is derived from this id, so a test can work out the expected
    // seed from the same text.
    data.eventUniqueId = "instance-7";
    event->AddInGameEventMetrics(data);
    FunctionData start;
    start.args.Set("entity", ScriptValue(static_cast<entities::Entity*>(event)));
    StartTreasureMineEventVSF().Execute(&start);
    return event;
  }
  double Gold() { return CurrencyExtensions::GetCurrency(contexts.meta(), "gold"); }

  Contexts& contexts = Contexts::sharedInstance();
};

TEST_F(TreasureMineTest, FloorsAreNormalTreasureRoomsOrTheGrandPrize) {
  using Type = TreasureMineFloorViewModel::Type;
  struct Case {
    int32_t floor;
    Type type;
  };
  // Multiples of five are treasure rooms, but 0 is normal and 50 is the grand prize. The type does
  // not follow the config's floors: its last floor is 5, which still counts as a treasure room.
  for (const Case c :
       {Case{0, Type::Normal}, Case{1, Type::Normal}, Case{5, Type::TreasureRoom}, Case{10, Type::TreasureRoom},
        Case{45, Type::TreasureRoom}, Case{49, Type::Normal}, Case{50, Type::GrandPrize}})
    EXPECT_EQ(TreasureMineFloorViewModel::TypeOf(c.floor), c.type) << c.floor;
}

TEST_F(TreasureMineTest, TheFinalFloorRepeatsForOneSeedAndLeavesTheGeneratorAlone) {
  engine::Random& random = engine().random();
  const engine::Random::State before = random.GetState();
  // Floor 5 lists its pools as A, B, A and gives one reward for each, in that order. Its weights
  // name only A, so the B reward shows that the list decides and not the weights.
  const TreasureMineFloorData first = TM::GetFloor(5, 42, false);
  EXPECT_EQ(random.GetState(), before) << "the final floor draws from its own seed";
  const TreasureMineFloorData again = TM::GetFloor(5, 42, false);
  EXPECT_EQ(first.rewardIds, again.rewardIds);
  ASSERT_EQ(first.rewardIds.size(), 3u);
  EXPECT_EQ(first.rarity, "A") << "the first listed pool";
  EXPECT_EQ(first.rewardIds[0].first, "A");
  EXPECT_EQ(first.rewardIds[1].first, "B");
  // Places 0 and 2 both draw from pool A, so the second draw has to leave out the id already
  // taken.
  EXPECT_NE(first.rewardIds[0].second, first.rewardIds[2].second) << "ids are not repeated across pools";
  EXPECT_TRUE(first.isFinalFloor);
  EXPECT_FALSE(TM::GetFloor(2, 42, false).isFinalFloor);
  std::set<std::vector<std::pair<std::string, std::string>>> seeds;
  // Two given seeds may happen to draw the same rewards, so eight are tried and only more than one
  // distinct result is required.
  for (int32_t seed = 0; seed < 8; ++seed) seeds.insert(TM::GetFloor(5, seed, false).rewardIds);
  EXPECT_GT(seeds.size(), 1u) << "another instance, other rewards";
}

TEST_F(TreasureMineTest, ASkeletonTakesAChestsPlaceUnlessTheFloorIsProtected) {
  struct Case {
    int32_t floor;
    bool noEnemy;
    bool enemy;
    size_t chests;
  };
  // Floor 1 can hold a skeleton: unprotected it has one and 3 chests, protected it has 4 chests.
  // Floor 2 cannot hold one and has 4 either way. Pool A has five ids, enough for four different
  // chests.
  for (const Case c : {Case{1, false, true, 3}, Case{1, true, false, 4}, Case{2, false, false, 4}}) {
    const TreasureMineFloorData floor = TM::GetFloor(c.floor, 0, c.noEnemy);
    EXPECT_EQ(floor.enemy, c.enemy) << c.floor;
    ASSERT_EQ(floor.rewardIds.size(), c.chests) << c.floor;
    std::set<std::string> ids;
    for (const auto& [rarity, id] : floor.rewardIds) ids.insert(id);
    EXPECT_EQ(ids.size(), c.chests) << "distinct ids";
  }
  EXPECT_THROW(TM::GetFloor(4, 0, true), std::out_of_range) << "pool C holds two ids for four chests";
}

TEST_F(TreasureMineTest, ContentErrorsAreRefused) {
  EXPECT_THROW(TM::GetFloor(9, 0, false), std::out_of_range) << "no such floor";
  // An empty toll list is refused at load, naming the record.
  try {
    ConfigManager::LoadJsonData(
        R"json({"bad_mine": {"TreasureMineConfig": {"enemyEncounterContinueCost": [], "floors": {}}}})json");
    // FAIL returns from the test by default instead of throwing, so the handler below does not
    // swallow it.
    FAIL() << "loaded";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("bad_mine"), std::string::npos) << e.what();
  }
}

TEST_F(TreasureMineTest, TheTrackOfTreasureFloorsScrollsFromItsStartToItsEnd) {
  struct Case {
    int32_t floor, maxLevel;
    float position;
  };
  // 1 is the start of the track and 0 its end. With 50 floors it stands at 1 up to floor 6 and
  // then moves one seventh for every five floors: floor 11 is one step down, and floor 41, (41 -
  // 6) / 5 = 7 steps, is at 0, where floor 50 stays too. With 15 floors there is no room between,
  // so floor 5 is at 1 and floor 6 already at 0.
  for (const Case c : {Case{1, 50, 1}, Case{5, 50, 1}, Case{6, 50, 1}, Case{11, 50, 1 - 1.f / 7}, Case{41, 50, 0},
                       Case{50, 50, 0}, Case{5, 15, 1}, Case{6, 15, 0}, Case{3, 10, 1}})
    EXPECT_FLOAT_EQ(TM::TrackPosition(c.floor, c.maxLevel), c.position) << c.floor << " of " << c.maxLevel;
}

TEST_F(TreasureMineTest, TheTollRisesWithEachSkeletonAndAContinueProtectsExactlyOneFloor) {
  struct Case {
    int32_t paid;
    double toll;
  };
  // The tolls are [5, 10, 20] and the number already paid is the index, held at the last entry: 7
  // paid still costs 20.
  for (const Case c : {Case{0, 5}, Case{1, 10}, Case{2, 20}, Case{7, 20}})
    EXPECT_EQ(TM::GetContinueCost(c.paid), c.toll);
  MetaContext& meta = contexts.meta();
  TM::CreateRun(meta, 1);
  TM::MoveToNextFloor(meta);
  EXPECT_EQ(meta.treasureMine().currentFloor, 1);
  // The balances are all 0 here and the encounter is still counted, so holding the toll is no
  // condition of this call.
  TM::Continue(meta);
  EXPECT_EQ(meta.treasureMine().enemyEncounterAmount, 1);
  TM::MoveToNextFloor(meta);  // floor 2 cannot hold one anyway
  // The counter reads 1 on the protected floor and 0 on the one after it. It is used up by
  // arriving, even on a floor that could hold no skeleton.
  EXPECT_EQ(meta.treasureMine().enemyProtector, 1);
  EXPECT_FALSE(meta.treasureMine().floorData->enemy);
  TM::MoveToNextFloor(meta);
  EXPECT_EQ(meta.treasureMine().enemyProtector, 0);
  EXPECT_TRUE(meta.treasureMine().floorData->enemy) << "floor 3 after the one protected floor";
  struct Room {
    int32_t floor, left;
  };
  // The distance is 5 - floor % 5: floor 7 gives 5 - 2 = 3. On a treasure room itself it is the
  // full 5 to the next one, not 0.
  for (const Room r : {Room{7, 3}, Room{5, 5}, Room{10, 5}, Room{1, 4}})
    EXPECT_EQ(TM::RemainingFloorsForTreasureRoom(r.floor), r.left) << r.floor;
}

TEST_F(TreasureMineTest, ThePayoutRunsEveryTakenChestAgainWithItsSeedAndEqualsThePreviews) {
  MetaContext& meta = contexts.meta();
  TM::CreateRun(meta, 99);
  TM::MoveToNextFloor(meta);
  // The third value is the seed the chest was opened with. It is stored so that the reward's
  // script can be run again with the same result.
  TM::AddReward(meta, {"A", "a1", 17});
  TM::AddReward(meta, {"A", "a3", 4242});
  TM::AddReward(meta, {"A", "missing", 1});  // left out of the payout
  // Jumps to the last floor by hand. Floor number and floor data have to be set together, because
  // the final rewards are taken from the data and stored under the number.
  meta.treasureMine().currentFloor = 5;
  meta.treasureMine().floorData = TM::GetFloor(5, 99, false);
  TM::TakeFinalRewards(meta);
  // Refers into the run's own component, so it must not be used after EndRun has removed the run.
  const auto& final = meta.treasureMine().rewards.at(5);
  ASSERT_EQ(final.size(), 3u);
  for (const auto& reward : final) EXPECT_EQ(reward.seed, 100) << "the instance's seed plus one";
  const RewardHelper::RewardData preview = TM::GetCurrentRewards(meta.treasureMine());
  EXPECT_EQ(Gold(), 0) << "previews grant nothing";
  // The totals are taken before EndRun, since afterwards there is no run left to preview.
  const OrderedMap<std::string, double> shown = TM::Totals(preview);
  const TM::RunEnd end = TM::EndRun(meta, true, "completed");
  EXPECT_EQ(TM::Totals(end.rewards), shown);
  // a1 and a3 alone are set to 8 + 2007 = 2015 gold, and the final floor adds two more rewards
  // from pool A.
  EXPECT_GT(Gold(), 2000) << "a3 and the final floor's A rewards";
  EXPECT_EQ(Gold(), shown.at("gold"));
  EXPECT_GT(CurrencyExtensions::GetCurrency(meta, "diamond"), 0);
  EXPECT_FALSE(meta.hasTreasureMine());
  EXPECT_TRUE(end.isFinished) << "the run stood on the last floor";
  EXPECT_TRUE(end.offerTickets) << "no tickets left";
}

TEST_F(TreasureMineTest, QuittingWithNothingTakenGrantsNothing) {
  MetaContext& meta = contexts.meta();
  testing_support::MakeCurrency(contexts, "unused", 0);
  // The offer depends on the tickets held at the end of the run, so they are added before it.
  CurrencyExtensions::AddCurrency(meta, TM::kTicket, 5);
  TM::CreateRun(meta, 3);
  TM::MoveToNextFloor(meta);
  const TM::RunEnd end = TM::EndRun(meta, false, "quit");
  EXPECT_FALSE(RewardHelper::HasAnyReward(end.rewards));
  EXPECT_FALSE(end.offerTickets) << "five tickets are enough";
  EXPECT_FALSE(meta.hasTreasureMine());
  // The call above removed the run, so this one finds none. It must return an empty result even
  // though it asks for the completed kind of ending.
  EXPECT_FALSE(TM::EndRun(meta, true, "quit").offerTickets) << "no run: nothing at all";
}

TEST_F(TreasureMineTest, AFloorRowListsItsPoolsByWeightAndLightsTheTakenOne) {
  MetaContext& meta = contexts.meta();
  TM::CreateRun(meta, 1);
  MetaEventSystems events(contexts);
  TreasureMineFloorViewModel row;
  // The row is set up for floor 2 while the run is still on floor 0, so it starts as not passed
  // and with nothing claimed.
  row.Initialize(2);
  ASSERT_EQ(row.RewardRarities().size(), 3u) << "A at 2.5 three times, B at 0 not at all";
  for (const auto& [rarity, claimed] : row.RewardRarities()) {
    EXPECT_EQ(rarity, "A");
    EXPECT_FALSE(claimed);
  }
  EXPECT_EQ(row.FloorLevel(), "2");
  EXPECT_FALSE(row.PassedLevel());
  TM::MoveToNextFloor(meta);
  TM::MoveToNextFloor(meta);
  TM::AddReward(meta, {"A", "a2", 1});
  TM::MoveToNextFloor(meta);
  // The row learns of changes to the run through the event systems, so they have to run before it
  // is read again.
  events.Execute();
  EXPECT_TRUE(row.PassedLevel()) << "follows the run";
  // One reward from pool A was taken on floor 2, so only the first of the three A entries lights
  // up. Matching by rarity alone would light all three.
  EXPECT_TRUE(row.RewardRarities()[0].second);
  EXPECT_FALSE(row.RewardRarities()[1].second) << "one lit";
  // Done before the fixture resets the contexts that the row follows.
  row.Destroy();
}

TEST_F(TreasureMineTest, TheScriptsMarkTheEventEnterOnlyWhileItRunsAndAskForItsCollection) {
  MetaContext& meta = contexts.meta();
  MetaEntity* event = Event(InGameEventStatusComponent_Status::Teaser);
  EXPECT_TRUE(event->isTreasureMineEvent());
  EnterTreasureMineVSF enter;
  // Enter takes no arguments here. It finds the marked event in the contexts by itself, and a
  // Teaser status must not open a run.
  enter.Execute(nullptr);
  EXPECT_FALSE(meta.hasTreasureMine()) << "not started";
  event->ReplaceInGameEventStatus(InGameEventStatusComponent_Status::Started);
  enter.Execute(nullptr);
  ASSERT_TRUE(meta.hasTreasureMine());
  // The seed comes from the event instance, so the final floor's rewards stay the same for the
  // whole instance.
  EXPECT_EQ(meta.treasureMine().finalRewardSeed, TextHash::Seed("instance-7"));
  EXPECT_EQ(meta.treasureMine().currentFloor, 0);
  EXPECT_FALSE(meta.treasureMine().floorData.has_value());
  EXPECT_EQ(UIViews::Popup::TreasureMine.Shown().size(), 1u);
  // A floor other than 0 makes the next check meaningful: a newly created run would be back on
  // floor 0.
  meta.treasureMine().currentFloor = 3;
  enter.Execute(nullptr);
  EXPECT_EQ(meta.treasureMine().currentFloor, 3) << "the run going on is reopened, not replaced";
  EXPECT_EQ(UIViews::Popup::TreasureMine.Shown().size(), 2u);

  FunctionData sandbox;
  sandbox.isSandbox = true;
  MetaEntity* other = meta.CreateEntity();
  sandbox.args.Set("entity", ScriptValue(static_cast<entities::Entity*>(other)));
  // The entity is passed just as in a real start, so the sandbox flag alone keeps it from being
  // marked.
  StartTreasureMineEventVSF().Execute(&sandbox);
  EXPECT_FALSE(other->isTreasureMineEvent()) << "a preview marks nothing";
  FunctionData end;
  end.args.Set("entity", ScriptValue(static_cast<entities::Entity*>(event)));
  EndTreasureMineEventVSF().Execute(&end);
  // The end script only sets this flag on the event; the check asks for no payout at this point.
  EXPECT_TRUE(event->isCollectInGameEventRewards());
}

}  // namespace
