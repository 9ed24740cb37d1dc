#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/CollectorEvents.h"
#include "app/LocalServices.h"
#include "app/ServicesTestFixture.h"
#include "app/scripting/ScriptFunctionTable.h"
#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "framework/utils/DateTime.h"
#include "framework/utils/Json.h"
#include "game/events/butterfly/ButterflyEventExtensions.h"
#include "game/events/in_game_events/InGameEventExtensions.h"
#include "game/events/plinko/PlinkoSystems.h"
#include "game/shop/shop/ShopPopupProperties.h"
#include "game/world/level/LevelRecord.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/game/combat/dungeons/dungeons.ecs.h"
#include "generated/game/events/butterfly/butterfly.ecs.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "generated/game/events/plinko/plinko.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/analytics/EventSdkClient.h"
#include "platform/attribution/AttributionClient.h"
#include "save/SaveService.h"
#include "screens/SceneTypes.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"
#include "services/ads/analytics/IAnalyticsService.h"
#include "support/Currencies.h"
#include "support/LocalServer.h"
#include "ui/popups/UIPopupLayer.h"
#include "ui/registry/UIViews.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"

namespace {

// The game launched over both composition roots, with a services file that
// names the collector and the attribution server on loopback: what the
// game's own code reports is read where it lands.
class GameAnalyticsTest : public testing_support::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    const std::filesystem::path services = dataDir() / "services.json";
    std::ofstream(services) << Json{{"analytics", {{"url", collector.url()}, {"sdk_key", collector.key()}}},
                                    {"attribution", {{"url", attribution.url()}, {"dev_key", attribution.key()}}}}
                                   .dump();
    LocalServices::Shutdown();  // an earlier start in this process built its clients without a file
    LocalServices::Configure(services);
    ScriptFunctionTable::RegisterAll();
    AppServices::Initialize();
    RunFrames(2);  // the advert SDK starts on the next frame
    GameServices::Initialize();
    GameServices::Save()->SetGameLaunched(true);
    ASSERT_NE(LocalServices::Clients().eventSdk, nullptr) << "the game reaches the collector";
  }
  void TearDown() override {
    GameServices::Destroy();
    AppServices::Destroy();
    LocalServices::Shutdown();
    LocalServices::Configure({});
    ServicesTest::TearDown();
  }

  // The game events of that name at the collector, in order, once the
  // clients have sent everything.
  std::vector<std::map<std::string, std::string>> AtCollector(const std::string& name) {
    EXPECT_TRUE(LocalServices::Clients().attribution->WaitUntilSent(10));
    return testing_support::AtCollector(collector, name);
  }
  static DateTime Now() { return LevelRecord::UtcNow(); }

  LocalServer<local_services::AnalyticsCollector> collector;
  LocalServer<local_services::AttributionServer> attribution;
  Contexts& contexts = Contexts::sharedInstance();
};

TEST_F(GameAnalyticsTest, CurrencyChangesReachTheCollectorWithTheirWholeAmount) {
  MetaContext& meta = contexts.meta();
  testing_support::MakeCurrency(contexts, "diamond", 10);
  testing_support::MakeCurrency(contexts, "energy", 10);
  CurrencyExtensions::SpendCurrency(meta, "diamond", 3.9, CurrencyEventData{"order_skip", "o_1"});
  CurrencyExtensions::SpendCurrency(meta, "diamond", 1, std::nullopt);  // no record: not reported
  CurrencyExtensions::AddCurrency(meta, "diamond", 2.5, CurrencyEventData{"order_complete", ""});
  CurrencyExtensions::AddInfiniteCurrency(meta, "energy", 60);
  CurrencyExtensions::SpendCurrency(meta, "energy", 2, CurrencyEventData{"event_enter", "ev_a"});  // free now

  const auto spent = AtCollector("econ_spend");
  ASSERT_EQ(spent.size(), 1u);
  EXPECT_EQ(spent[0].at("currency"), "diamond");
  EXPECT_EQ(spent[0].at("type"), "order_skip");
  EXPECT_EQ(spent[0].at("item_id"), "o_1");
  EXPECT_EQ(spent[0].at("amount"), "3");
  const auto earned = AtCollector("econ_earn");
  ASSERT_EQ(earned.size(), 1u);
  EXPECT_EQ(earned[0].at("type"), "order_complete");
  EXPECT_EQ(earned[0].at("amount"), "2");
}

// The in-game events' funnel: the time left to the live end, never below
// zero, under the rotation's id or else the event's own.
TEST_F(GameAnalyticsTest, EventFunnelReportsTheTimeLeftAndTheEventsId) {
  const struct {
    const char* id;
    std::optional<std::string> metricsId;
    double endIn;  // seconds from now to the live end
    const char* eventId;
    const char* duration;
  } cases[] = {{"ev_over", std::nullopt, -600, "ev_over", "0"},
               {"ev_blank", std::string(), 90, "ev_blank", "90"},
               {"ev_rotated", std::string("ev_rotated_7"), 30, "ev_rotated_7", "30"}};
  for (const auto& c : cases) {
    MetaEntity* event = contexts.meta().CreateEntity();
    event->AddUniqueId(c.id);
    event->AddLiveInGameEvent(Now().AddSeconds(c.endIn - 3600), Now().AddSeconds(c.endIn - 1800),
                              Now().AddSeconds(c.endIn));
    InGameEventMetricsComponent_Data metrics{};
    metrics.eventUniqueId = c.metricsId;
    event->AddInGameEventMetrics(metrics);
    InGameEventExtensions::SendFunnelEvent(*event, "enter");
  }
  const auto funnel = AtCollector("event_funnel");
  ASSERT_EQ(funnel.size(), std::size(cases));
  for (size_t i = 0; i < funnel.size(); ++i) {
    SCOPED_TRACE(cases[i].id);
    EXPECT_EQ(funnel[i].at("event_id"), cases[i].eventId);
    EXPECT_DOUBLE_EQ(std::stod(funnel[i].at("duration")), std::stod(cases[i].duration));
    EXPECT_EQ(funnel[i].at("step"), "enter");
  }
}

// Below the last tier the goal is the tier's butterflies; at it and past
// it, 1.
TEST_F(GameAnalyticsTest, ButterflyGoalIsTheTiersUntilTheLastTier) {
  ASSERT_TRUE(ConfigManager::LoadJsonData(R"js({
    "w_butterflies": {"WorldConfig": {"canEvent": "bf"}},
    "bf": {"ButterflyEventConfig": {"requiredButterflies": [2, 4, 6],
           "rewardScripts": ["#AddCurrency(\"currency\":\"gold\",\"amount\":1)",
                             "#AddCurrency(\"currency\":\"gold\",\"amount\":2)",
                             "#AddCurrency(\"currency\":\"gold\",\"amount\":3)"]}}})js"));
  contexts.game().ReplaceWorld("w_butterflies");
  MetaEntity* event = contexts.meta().CreateEntity();
  event->AddButterflyEvent(Now().AddSeconds(3600), ButterflyEventState::ACTIVE);
  event->AddLevel(1);
  event->AddPiece(0);
  for (int32_t level : {1, 2, 3, 4}) {
    event->ReplaceLevel(level);
    ButterflyEventExtensions::SendAnalytics("collect");
  }
  const auto sent = AtCollector("bfly_funnel");
  ASSERT_EQ(sent.size(), 4u);
  const char* goals[] = {"2", "4", "1", "1"};
  for (size_t i = 0; i < sent.size(); ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(sent[i].at("tier_id"), std::to_string(i + 1));
    EXPECT_EQ(sent[i].at("bfly_goal"), goals[i]);
  }
}

// A won run has moved the progression on already: it reports the level it
// played. A lost one reports the level and no rewards.
TEST_F(GameAnalyticsTest, DungeonCompleteReportsTheLevelPlayed) {
  contexts.meta().SetDungeonProgression(5);
  AnalyticsHandlerService* analytics = GameServices::AnalyticsHandler();
  analytics->SendDungeonCompleteEvent("complete", OrderedMap<std::string, double>{{"gold", 7}}, 40, {});
  analytics->SendDungeonCompleteEvent("failed", std::nullopt, 12, {});
  const auto sent = AtCollector("dungeon_complete");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].at("type"), "complete");
  EXPECT_EQ(sent[0].at("dungeon_level"), "4");
  EXPECT_EQ(sent[0].at("rewards"), R"({"gold":7.0})");
  EXPECT_EQ(sent[1].at("type"), "failed");
  EXPECT_EQ(sent[1].at("dungeon_level"), "5");
  EXPECT_EQ(sent[1].count("rewards"), 0u) << "null: left out";
}

// With no stages to reach, every claim is a win.
TEST_F(GameAnalyticsTest, PlinkoWithNoStagesEndsInAWin) {
  ASSERT_TRUE(ConfigManager::LoadJsonData(
      R"js({"p": {"PlinkoConfig": {"initialBallAmount": 3, "extraBallCost": [1], "undoCost": [1]}}})js"));
  GameEntity* state = contexts.game().SetPlinkoMiniGame(0, PlinkoMiniGameComponent::Data{0, 0, 77, {}});
  state->AddPlinkoScore(12, 0);
  ClaimPlinkoRewardsSystem claim(contexts);
  contexts.game().CreateEntity()->isClaimPlinkoRewards(true);
  claim.Execute();
  const auto sent = AtCollector("plinko_event");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].at("type"), "win");
  EXPECT_DOUBLE_EQ(std::stod(sent[0].at("total_score")), 12);
}

// The shop opened in the game's first session reports its screen; opened
// again once the player came back after a session's break, nothing.
TEST_F(GameAnalyticsTest, OnlyTheFirstSessionReportsTheOpenedShop) {
  const auto scenes = InstallSceneFiles(engine());
  ASSERT_NE(engine().scenes().Load("UI"), nullptr);
  UIPopupLayer* popups = UIManager::GetModule<UIControlModule>()->popupLayer.get();
  auto openShop = [&] {
    UIViews::Popup::Shop.Show([](ShopPopupProperties& shop) { shop.source = "currency_icon"; });
    RunFrames(30);
    ASSERT_TRUE(popups->IsActive("shop_popup"));
    UIViews::Popup::Shop.Hide();
    RunFrames(30);
    ASSERT_FALSE(popups->IsActive("shop_popup"));
  };
  ASSERT_EQ(AppServices::Analytics()->GetSessionIndex(), 1);
  openShop();
  // Away for longer than a session's break, by the device's clock.
  engine().SendPause(true);
  engine().wallClock().SetManual(engine().wallClock().Now() + 1201);
  engine().SendPause(false);
  ASSERT_EQ(AppServices::Analytics()->GetSessionIndex(), 2);
  openShop();

  const auto ftue = AtCollector("ftue");
  ASSERT_EQ(ftue.size(), 1u);
  EXPECT_EQ(ftue[0].at("type"), "shop_popup_open");
  EXPECT_EQ(ftue[0].at("session_index"), "1");
  UIViews::Popup::Shop.ClearShown();
}

}  // namespace
