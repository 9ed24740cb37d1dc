/*
 * These tests cover a dungeon event track: wins move it forward, stages pay free and paid rewards,
 * and scripts start and end it. Most build an event entity in the meta context with a given number
 * of passed levels and claims, then either request something through a component and run a frame,
 * or run a script on the event. Results are read from the player's currencies and from the event's
 * own claim map. A frame runs the progression and claim systems before the event systems of the
 * base fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/currencies/CurrencyExtensions.h"
#include "core/rewards/RewardHelper.h"
#include "framework/script/WeightedRandomVelkScriptFunction.h"
#include "framework/utils/TextHash.h"
#include "game/combat/dungeon_event/ClaimDungeonEventRewardSystem.h"
#include "game/combat/dungeon_event/DungeonEventExtensions.h"
#include "game/combat/dungeon_event/DungeonEventProgressionSystem.h"
#include "game/combat/dungeon_event/DungeonEventScriptFunctions.h"
#include "game/combat/dungeon_event/DungeonEventViewModel.h"
#include "generated/game/combat/dungeon_event/dungeon_event.ecs.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "generated/game/map/islands/islands.ecs.h"
#include "platform/engine/GameObject.h"
#include "tests/game/combat/DungeonRunFixture.h"
#include "ui/popups/RewardPopupProperties.h"
#include "ui/registry/UIViews.h"

namespace {

using Claims = OrderedMap<int32_t, std::pair<bool, bool>>;

// The event "trail" with stages at 2, 5 and 9: free gold (stage 5 draws gold
// or tickets), paid gold for a diamond price.
class DungeonEvent : public dungeon_test::DungeonRunTest {
 protected:
  // The level keys in the JSON are the numbers of passed levels a stage needs. Stage 9 has a paid
  // price but no paid reward, and neighbouring offer ranges share the value 4, which the offer
  // test relies on. The systems are added progression first, then claiming, so a win and a claim
  // in one frame are handled in that order.
  void SetUp() override {
    DungeonRunTest::SetUp();
    VelkScript::AddFunction<WeightedRandomVelkScriptFunction>("WeightedRandom");
    VelkScript::AddFunction<StartDungeonEventVSF>("StartDungeonEvent");
    VelkScript::AddFunction<EndDungeonEventVSF>("EndDungeonEvent");
    ConfigManager::LoadJsonData(R"json({"trail": {"Info": {"name": "Trail"}, "DungeonEventConfig": {
      "levels": {
        "2": {"free": "#AddCurrency(\"currency\":\"gold\",\"amount\":10)",
              "paid": "#AddCurrency(\"currency\":\"gold\",\"amount\":100)", "paidCurrency": "diamond", "paidCost": 5},
        "5": {"free": "#AddCurrency(\"currency\":#WeightedRandom(\"elements\":{\"gold\":1,\"dungeon_ticket\":1}),\"amount\":20)",
              "paid": "#AddCurrency(\"currency\":\"gold\",\"amount\":200)", "paidCurrency": "diamond", "paidCost": 5},
        "9": {"free": "#AddCurrency(\"currency\":\"gold\",\"amount\":30)", "paidCurrency": "diamond", "paidCost": 5}},
      "offerIds": [[{"min": 0, "max": 4}, "pack_a"], [{"min": 4, "max": 8}, "pack_b"], [{"min": 9, "max": 12}, "pack_c"]]
    }}})json");
    progression.Add(std::make_unique<DungeonEventProgressionSystem>(contexts));
    progression.Add(std::make_unique<ClaimDungeonEventRewardSystem>(contexts));
    progression.Initialize();
  }
  // The progression systems work on the fixture's contexts, so they are torn down and their
  // reactive collectors switched off before the base fixture takes its own part down.
  void TearDown() override {
    UIViews::Popup::Reward.ClearShown();  // a claim shows it; no layer closes it here
    progression.TearDown();
    progression.DeactivateReactiveSystems();
    DungeonRunTest::TearDown();
  }
  // Builds a started event directly, without the start script. In each claim pair the first flag
  // is the free reward and the second the paid one. The rotation number 2 goes into the reward
  // seeds.
  MetaEntity* Event(int32_t passed, Claims claims = {}) {
    MetaEntity* event = meta().CreateEntity();
    event->AddUniqueId("trail");
    event->AddInGameEventStatus(InGameEventStatusComponent_Status::Started);
    event->AddRotatingInGameEvent("trail_rotation", 2);
    event->AddDungeonEventProgression(passed, std::move(claims));
    return event;
  }
  // Passes the event as the "entity" argument, as a base entity pointer, which may be null. The
  // sandbox flag marks a run that must not change anything.
  void Script(const char* text, MetaEntity* event, bool sandbox = false) {
    FunctionData data;
    data.isSandbox = sandbox;
    data.args.Set("entity", ScriptValue(static_cast<entities::Entity*>(event)));
    Run(text, &data);
  }
  void Frame() {
    progression.Execute();
    events.Execute();
  }
  double Gold() { return CurrencyExtensions::GetCurrency(meta(), "gold"); }
  double Held(const std::string& id) { return CurrencyExtensions::GetCurrency(meta(), id); }
  // Gold and tickets together: every reward of the track pays one of them.
  double Paid() { return Gold() + Held("dungeon_ticket"); }
  double Diamonds() { return CurrencyExtensions::GetCurrency(meta(), "diamond"); }

  Feature progression;
};

TEST_F(DungeonEvent, TheBarFollowsTheStagesAndLevelRecordsCountInOneStep) {
  MetaEntity* event = Event(7);
  auto* panel = engine::GameObject::Create("Panel")->AddComponent<DungeonEventViewModel>();
  EXPECT_TRUE(panel->HasEvent());
  EXPECT_EQ(panel->LevelRequirements(), (std::vector<int32_t>{2, 5, 9}));
  EXPECT_EQ(panel->NextRequirement(), 9);
  // At 7 wins the track lies between the stages at 5 and 9, so the step is (7 - 5) / (9 - 5) =
  // 0.5.
  EXPECT_DOUBLE_EQ(panel->NextProgression(), 0.5);
  // Each of the three stages takes an equal third of the bar, whatever its length in wins: two
  // full stages and half of the next give 2.5 / 3 = 5 / 6.
  EXPECT_NEAR(panel->ProgressionNormalized(), 5.0 / 6.0, 1e-6);
  EXPECT_TRUE(panel->HasUnclaimedRewards());
  EXPECT_FALSE(panel->IsAllStagesCompleted());

  // Two passed levels in one frame move the track by two, past the last stage.
  meta().CreateEntity()->AddClaimedIslandLevelRewards(RewardHelper::RewardData{});
  meta().CreateEntity()->AddClaimedIslandLevelRewards(RewardHelper::RewardData{});
  Frame();
  // 7 + 2 = 9 is the last requirement. From here on there is no later stage, so the next
  // requirement stays at 9 and the bar is full.
  EXPECT_EQ(event->dungeonEventProgression().passedLevels, 9);
  EXPECT_TRUE(panel->IsAllStagesCompleted());
  EXPECT_EQ(panel->NextRequirement(), 9);
  EXPECT_FLOAT_EQ(panel->ProgressionNormalized(), 1);
}

TEST_F(DungeonEvent, AClaimPaysOnlyAReachedUnclaimedStageAndAPaidOneOnlyWhenPaid) {
  // Starts with stage 5's paid reward bought and its free one still open; stage 2 is reached but
  // has no record at all.
  MetaEntity* event = Event(5, Claims{{5, {false, true}}});
  struct Case {
    const char* what;
    int32_t stage;
    bool paid;
    double heldDiamonds;
    bool pays;
    double diamondsAfter;
    std::optional<std::pair<bool, bool>> claims;  // none: the stage keeps no record
  };
  // The rows run in order on one event, and later ones depend on earlier ones: the free claim in
  // row four is what makes row five a repeat, and stage 2 stays without a record until the last
  // row buys it.
  const std::vector<Case> cases = {
      {"a stage not reached", 9, false, 7, false, 7, std::nullopt},
      {"an unknown stage", 3, false, 7, false, 7, std::nullopt},
      {"a paid one already bought", 5, true, 7, false, 7, std::pair{false, true}},
      {"the free one keeps the paid flag", 5, false, 7, true, 7, std::pair{true, true}},
      {"the free one again", 5, false, 7, false, 7, std::pair{true, true}},
      {"a paid one not affordable", 2, true, 3, false, 3, std::nullopt},
      {"a paid one, granted after the spend", 2, true, 7, true, 2, std::pair{false, true}},
  };
  for (const Case& c : cases) {
    // Diamonds are set anew for each row. In the last one 7 - 5 = 2 are left, while a refused
    // claim, such as the one with 3 held, must leave the amount untouched.
    CurrencyExtensions::SetCurrency(meta(), "diamond", c.heldDiamonds);
    const double before = Paid();
    event->ReplaceClaimDungeonEventReward(c.stage, c.paid);
    Frame();
    // The request is consumed whether or not it pays, so a refused claim is not tried again on the
    // next frame.
    EXPECT_FALSE(event->hasClaimDungeonEventReward()) << c.what;
    EXPECT_EQ(Paid() > before, c.pays) << c.what;
    EXPECT_EQ(Diamonds(), c.diamondsAfter) << c.what;
    const Claims& claims = event->dungeonEventProgression().claimedRewards;
    const auto found = claims.find(c.stage);
    if (!c.claims) {
      EXPECT_EQ(found, claims.end()) << c.what;
    } else {
      ASSERT_NE(found, claims.end()) << c.what;
      EXPECT_EQ(found->second, *c.claims) << c.what;
    }
  }
}

TEST_F(DungeonEvent, APreviewShowsWhatTheClaimGivesWithTheStagesOwnSeed) {
  MetaEntity* event = Event(5);
  // The seed text is the rotation number, the track and the stage. With rotation 2 the free reward
  // of stage 5 uses "2_free_5", so the free and paid rewards of a stage draw independently.
  EXPECT_EQ(DungeonEventExtensions::GetSeed(*event, false, 5), TextHash::Seed("2_free_5"));
  EXPECT_EQ(DungeonEventExtensions::GetSeed(*event, true, 5), TextHash::Seed("2_paid_5"));
  const std::vector<DungeonEventExtensions::Reward> preview = DungeonEventExtensions::Preview(*event, false, 5);
  ASSERT_EQ(preview.size(), 1u);
  EXPECT_EQ(Paid(), 0) << "a preview grants nothing";
  // Stage 5 picks gold or tickets at random with equal weight. Five repeats giving the same
  // currency show that the seed, not the shared random state, decides.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(DungeonEventExtensions::Preview(*event, false, 5)[0].first, preview[0].first);
  event->ReplaceClaimDungeonEventReward(5, false);
  Frame();
  // The claim must pay 20 of exactly the currency the preview named; the combined sum in the next
  // check shows that nothing else was paid.
  EXPECT_EQ(Held(preview[0].first), 20);
  EXPECT_EQ(Paid(), 20);
}

TEST_F(DungeonEvent, TheEndGrantsReachedFreeRewardsSilentlyAndCollectsOnlyAFinishedTrack) {
  MetaEntity* partly = Event(5, Claims{{2, {true, false}}});
  // Read before the end script runs, because stage 5 may pay either currency and the check needs
  // to know which.
  const std::string stage5 = DungeonEventExtensions::Preview(*partly, false, 5)[0].first;
  Script("#EndDungeonEvent()", partly);
  EXPECT_EQ(Held(stage5), 20) << "stage 5's free reward";
  EXPECT_EQ(Paid(), 20) << "stage 2's was taken before";
  EXPECT_EQ(partly->dungeonEventProgression().claimedRewards.at(5), (std::pair<bool, bool>{true, false}));
  EXPECT_EQ(partly->dungeonEventProgression().claimedRewards.at(2), (std::pair<bool, bool>{true, false}));
  EXPECT_FALSE(partly->isCollectInGameEventRewards()) << "the ended popup offers the rest";
  partly->Destroy();

  // All three free rewards are open here, so the end pays 10 + 20 + 30 = 60. The difference from
  // the earlier total is checked because the first event has already paid 20.
  MetaEntity* done = Event(9);
  const double before = Paid();
  Script("#EndDungeonEvent()", done);
  EXPECT_EQ(Paid() - before, 10 + 20 + 30);
  EXPECT_TRUE(done->isCollectInGameEventRewards());
  Script("#EndDungeonEvent()", nullptr);  // no entity: nothing happens
}

TEST_F(DungeonEvent, TheStartAddsAnEmptyTrackAndAFreeTicketOnce) {
  MetaEntity* ticket = meta().dungeonProgressionEntity();
  // A date far ahead, so that any move to an earlier one shows that a free ticket was made
  // available.
  const DateTime later = DateTime::FromUnixSeconds(4102444800);  // 2100
  ticket->AddDungeonTicket(later, false);
  MetaEntity* event = meta().CreateEntity();
  event->AddUniqueId("trail");
  Script("#StartDungeonEvent()", event, true);
  EXPECT_FALSE(event->hasDungeonEventProgression()) << "a preview starts nothing";
  Script("#StartDungeonEvent()", event);
  ASSERT_TRUE(event->hasDungeonEventProgression());
  EXPECT_EQ(event->dungeonEventProgression().passedLevels, 0);
  EXPECT_LT(ticket->dungeonTicket().nextDate, later);

  // Gives the running event some progress and puts the ticket date back, so a second start would
  // show itself by resetting either of them.
  event->ReplaceDungeonEventProgression(3, Claims{{2, {true, false}}});
  ticket->dungeonTicket().nextDate = later;
  Script("#StartDungeonEvent()", event);
  EXPECT_EQ(event->dungeonEventProgression().passedLevels, 3);
  EXPECT_EQ(event->dungeonEventProgression().claimedRewards.size(), 1u);
  EXPECT_EQ(ticket->dungeonTicket().nextDate, later);
}

TEST_F(DungeonEvent, TheEndedOfferIsTheLastRangeHoldingTheWins) {
  const DungeonEventConfigComponent& config = ConfigManager::GetConfig("trail")->dungeonEventConfig();
  struct Case {
    int32_t wins;
    std::string product;
  };
  // Ranges include both ends. 4 wins fit the first two ranges and the later one is taken, 8 is
  // still inside the second, and 13 lies beyond them all and gives an empty id.
  for (const Case& c : std::vector<Case>{{0, "pack_a"}, {4, "pack_b"}, {8, "pack_b"}, {9, "pack_c"}, {13, ""}})
    EXPECT_EQ(DungeonEventExtensions::GetOfferProductId(config, c.wins), c.product) << c.wins;
}

}  // namespace
