/*
 * Checks how a claim of island level rewards ends, depending on where it is made. The fixture puts
 * the game either in the island "isle" or on the map, adds a claim entity and runs
 * ClaimLevelRewardsSystem once over it. The reward script, the recording store, the log and the
 * reward popup then show what happened. Inside the world the claim is kept as a record and the
 * game heads for the map; from the map the popup opens and the state stays. Both ways give the
 * gold and save.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ServicesTestFixture.h"
#include "app/save/TestStores.h"
#include "core/action_queue/AbstractAction.h"
#include "core/action_queue/ActionQueue.h"
#include "core/action_queue/ActionQueueService.h"
#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/rewards/RewardScriptFunctions.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/script/VelkScript.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "framework/utils/Dbg.h"
#include "game/map/islands/IslandSystems.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/gamestates/gamestates.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/map/islands/islands.ecs.h"
#include "generated/game/map/map/map.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/entities/Group.h"
#include "save/SaveService.h"
#include "save/persistence/CorePersistenceService.h"
#include "support/AnalyticsEvents.h"
#include "support/Currencies.h"
#include "ui/popups/RewardPopupProperties.h"
#include "ui/registry/UIViews.h"

namespace {

// Whether the reward scripts ran with "collect_immediately", call by call.
std::vector<bool> collectImmediately;

// A reward script that gives 10 gold and notes how it was called.
class NoteClaimFunction final : public AbstractVelkScriptFunction {
 public:
  // Notes one entry per call, so the vector shows both how often the script ran and with which
  // argument; a call without data counts as false. The gold proves that the script's effect
  // reached the currency.
  ScriptValue Execute(FunctionData* data) const override {
    collectImmediately.push_back(data != nullptr && data->args.Contains("collect_immediately"));
    // Parsed at the first call and kept for later ones, by which time SetUp has registered
    // "AddCurrency".
    static const auto gold = VelkScript::ParseFunction(R"(#AddCurrency("currency":"gold","amount":10))");
    return gold->Execute(data);
  }
};

// The claim names "r1", whose script is the noting function. The "boat" of the island's
// WorldConfig is the transition id expected when the claim leads back to the map.
constexpr const char* kClaimLevelRewardsConfig = R"json({
  "isle": {"WorldConfig": {"transitionId": "boat"}, "LevelConfig": {"freeRewards": {"r1": 1}}},
  "r1": {"LevelRewards": {"rewardScript": "#NoteClaim()"}}
})json";

// A claim of the island level rewards, made in the island's world or from the
// map, with the save written to a recording store and the analytics logged.
class ClaimLevelRewards : public testing_support::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    contexts.Reset();
    AppServices::Initialize();
    // The vector lives at file scope, so calls noted by an earlier test would otherwise be counted
    // here.
    collectImmediately.clear();
    VelkScript::AddFunction<AddCurrencyVelkScriptFunction>("AddCurrency");
    VelkScript::AddFunction<NoteClaimFunction>("NoteClaim");
    ASSERT_TRUE(ConfigManager::LoadJsonData(kClaimLevelRewardsConfig));
    contexts.meta().SetStats(StatsData{});
    // Gold starts at 0, so the 10 read after a claim means exactly one payment.
    testing_support::MakeCurrency(contexts, "gold", 0);
    GameServices::Initialize();
    Dbg::isLoggable = true;
    core = std::make_unique<CorePersistenceService>(&store);
    save = std::make_unique<SaveService>(&store, core.get(), nullptr, nullptr, &reports);
    save->isGameLaunched = true;
    // Drops the writes made while starting up, so that the first one Saved() looks at belongs to
    // the claim.
    store.writes.clear();
  }
  void TearDown() override {
    // The save service was given a raw pointer to the core service, so it goes first.
    save.reset();
    core.reset();
    Dbg::isLoggable = false;
    GameServices::Destroy();
    AppServices::Destroy();
    UIViews::Popup::Reward.ClearShown();
    contexts.Reset();
    ServicesTest::TearDown();
  }
  // The active state: the island level "isle", or the map.
  void InState(bool island) {
    // Only one of the two forms is set up: the island sets the game's world as well as the level
    // on the state entity, while the map leaves the game without a world.
    GameEntity* state = contexts.game().CreateEntity();
    state->isActiveGameState(true);
    if (island) {
      contexts.game().SetWorld("isle");
      state->AddIslandLevel("isle");
    } else {
      state->isMapGameState(true);
    }
  }
  // Runs one claim of "r1" from start to end: the system is built, the claim entity is added, and
  // a single Execute handles it. An empty worldId is used from inside the world, where the current
  // one applies; from the map the island has to be named.
  void Claim(const std::string& worldId) {
    ClaimLevelRewardsSystem system(contexts, save.get());
    contexts.game().CreateEntity()->AddClaimLevelRewards(std::vector<std::string>{"r1"}, std::vector<std::string>{},
                                                         std::vector<std::string>{}, worldId);
    system.Execute();
  }
  // Counts the claims kept in the meta context: 1 after a claim inside the world, 0 after one from
  // the map.
  size_t Records() { return contexts.meta().GetGroup(MetaMatcher::ClaimedIslandLevelRewards()).count(); }
  // SaveAll ran: it writes the core record first and logs its date.
  bool Saved() {
    // The emptiness test has to come first, as front() may not be called on an empty container.
    // The log line is found only while Dbg::isLoggable is on, which SetUp sees to.
    return !store.writes.empty() && store.writes.front().first == "core_persistence" &&
           log.Contains("All data is saved.");
  }

  // Declared before the two services that are given its address, like the store below, so it is
  // destroyed after them.
  Contexts& contexts = Contexts::sharedInstance();
  testing_support::RecordingStore store;
  testing_support::RecordedReports reports;
  std::unique_ptr<CorePersistenceService> core;
  std::unique_ptr<SaveService> save;
};

TEST_F(ClaimLevelRewards, InsideTheWorldTheClaimIsKeptSavedReportedAndTheMapFollows) {
  InState(true);
  Claim("");
  // One call, without "collect_immediately": a second run of the script would add an entry and
  // fail here.
  EXPECT_EQ(collectImmediately, std::vector<bool>{false});
  EXPECT_DOUBLE_EQ(CurrencyExtensions::GetCurrency(contexts.meta(), "gold"), 10);
  EXPECT_EQ(Records(), 1u) << "kept to show on the map";
  EXPECT_TRUE(UIViews::Popup::Reward.Shown().empty());
  EXPECT_TRUE(Saved());
  const std::vector<Json> ends = testing_support::AnalyticsEvents(log, "level_end");
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0]["level_id"], "isle");
  EXPECT_EQ(ends[0]["type"], "complete");
  // Fatal, because the next line reads the entity that carries the state change.
  ASSERT_TRUE(contexts.game().isChangeGameState());
  const auto& transition = contexts.game().changeGameStateEntity()->transitionGameState();
  EXPECT_EQ(transition.id, "boat");
  // The next state is held through a reference that may be empty, so it is checked before it is
  // followed.
  ASSERT_NE(transition.nextGameStateEntity.Get(), nullptr);
  EXPECT_TRUE(transition.nextGameStateEntity.Get()->isMapGameState());
}

TEST_F(ClaimLevelRewards, FromTheMapTheRewardsShowAtOnceAndTheStateStays) {
  InState(false);
  Claim("isle");
  EXPECT_EQ(collectImmediately, std::vector<bool>{true});
  EXPECT_DOUBLE_EQ(CurrencyExtensions::GetCurrency(contexts.meta(), "gold"), 10);
  EXPECT_EQ(Records(), 0u) << "shown and dropped";
  EXPECT_FALSE(contexts.game().isChangeGameState());
  // The reward popup is queued, and the idle queue opens it at once.
  ActionQueueService* queues = GameServices::ActionQueue();
  ASSERT_NE(queues, nullptr);
  // Read together with the next check: nothing waits in the queue and one popup is shown, so the
  // popup was opened and not merely queued.
  EXPECT_TRUE(queues->DefaultQueue().PendingActions().empty());
  EXPECT_EQ(UIViews::Popup::Reward.Shown().size(), 1u);
  EXPECT_TRUE(testing_support::AnalyticsEvents(log, "level_end").empty());
  EXPECT_TRUE(Saved());
}

}  // namespace
