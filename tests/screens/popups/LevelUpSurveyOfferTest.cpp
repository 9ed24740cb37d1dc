// The level-up popup's survey offer over the game's own survey service,
// which syncs with the panel's stand-in on loopback at start.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "app/LocalServices.h"
#include "app/scripting/ScriptFunctionTable.h"
#include "core/action_queue/ActionQueueService.h"
#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "framework/services/IUserService.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/Json.h"
#include "generated/MetaContext.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "platform/attribution/AttributionClient.h"
#include "platform/engine/Engine.h"
#include "platform/local_services/StandIn.h"
#include "platform/panel/server/PanelServer.h"
#include "screens/ScreensFixture.h"
#include "screens/popups/LevelUpPopup.h"
#include "screens/popups/SurveyPopup.h"
#include "services/engagement/surveys/ISurveyHandler.h"
#include "services/engagement/surveys/SurveyService.h"
#include "support/LocalServer.h"
#include "support/SurveyPage.h"
#include "ui/registry/UIViews.h"
#include "ui/rewards/RewardViewModel.h"

namespace {

// The game's own survey reward is 10 diamonds, while the surveys from the panel carry a script
// that names gold. The currency shown in the popup thus tells which of the two was used.
constexpr const char* kSurveyOfferConfig = R"json({
  "gold": {"CurrencyConfig": {}},
  "diamond": {"CurrencyConfig": {}},
  "player_level_data": {"PlayerLevelConfig": {"levels": [{"requiredXp": 10}, {"requiredXp": 20}]}},
  "survey_config": {"SurveyConfig": {"surveyRewardScript": "#AddCurrency(\"currency\":\"diamond\",\"amount\":10)"}}
})json";

// Builds a survey with a single question. The id and the key are different names for it: pages and
// deep links use the id, such as sa, while the survey handler marks it shown under the key, such
// as A.
Json OfferedSurveyJson(const std::string& id, const std::string& key) {
  return {{"id", id},
          {"app_id", "org.isles.game"},
          {"name", "Survey " + key},
          {"key", key},
          {"velk_script_str", "AddCurrency(\"gold\", 999)"},
          {"status", 1},
          {"questions", {{{"id", "q1"}, {"survey_id", id}, {"type", 0}, {"text", "How is it?"}, {"order", 1}}}}};
}

// Runs the game's services against three local servers, for the panel, attribution and analytics,
// whose addresses it passes in a file. A test completes surveys through the panel's page or by
// hand, then levels up and looks at which survey is offered.
class LevelUpSurveyOffer : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    contexts.Reset();
    Dbg::isLoggable = true;
    panel->SetClock(engine().wallClock().Now());
    // The surveys are in place before the services start, because the list is fetched at the
    // start.
    panel->SetSurveys(Json::array({OfferedSurveyJson("sa", "A"), OfferedSurveyJson("sb", "B")}).dump());
    const std::filesystem::path services = dataDir() / "services.json";
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before Configure is given its path.
    std::ofstream(services) << Json{{"panel", {{"url", panel.url()}, {"key", panel.key()}}},
                                    {"analytics", {{"url", collector.url()}, {"sdk_key", collector.key()}}},
                                    {"attribution", {{"url", attribution.url()}, {"dev_key", attribution.key()}}}}
                                   .dump();
    LocalServices::Shutdown();  // an earlier start in this process built its clients without a file
    LocalServices::Configure(services);
    ScriptFunctionTable::RegisterAll();
    AppServices::Initialize();
    RunFrames(2);  // the advert SDK starts on the next frame
    GameServices::Initialize();
    ASSERT_TRUE(ConfigManager::LoadJsonData(kSurveyOfferConfig));
    contexts.meta().SetPlayerLevel(LevelUpPopup::kSurveyLevel);
    contexts.meta().SetStats(StatsData{});
    // Checked first, because the condition below uses the attribution client without testing it
    // for null.
    ASSERT_NE(LocalServices::Clients().attribution, nullptr);
    // Three things arrive on their own time: the end of the sync, both surveys, and the
    // attribution id. The id must not be empty, as it is part of each survey's page address.
    ASSERT_TRUE(FramesUntil([] {
      return !AppServices::Survey()->IsSyncingSurveys() && AppServices::Survey()->Surveys().size() == 2 &&
             !LocalServices::Clients().attribution->AttributionId().empty();
    }));
  }
  void TearDown() override {
    for (const char* id : {"level_up_popup", "survey_popup", "generic_popup", "reward_popup"}) layer->Hide(id);
    Settle();
    GameServices::Destroy();
    AppServices::Destroy();
    // The clients go before the configuration is emptied, so that later tests in this process do
    // not start with the addresses of servers that are gone.
    LocalServices::Shutdown();
    LocalServices::Configure({});
    Dbg::isLoggable = false;
    contexts.Reset();
    ScreensTest::TearDown();
  }

  // Frames with the queues' step, which the game's systems take in play.
  bool FramesUntil(const std::function<bool()>& done, double seconds = 30) {
    // The limit is real time and not a number of frames, since the answers come from servers. The
    // condition is tested before each frame and once more after the time is up, so a result from
    // the last frame still counts.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
      if (done()) return true;
      RunFrames(1);
      if (ActionQueueService* queues = GameServices::ActionQueue()) queues->Update();
      // Gives the servers' threads a moment to answer between frames.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  static std::string UserId() { return AppServices::UserService()->GetUserId(); }
  static std::string AttributionId() { return LocalServices::Clients().attribution->AttributionId(); }
  // The address the popup must open, in the order survey, user, attribution id; survey sa ends up
  // under /surveys/fill/sa/.
  std::string FillPage(const std::string& surveyId) const {
    return panel.url() + "/surveys/fill/" + surveyId + "/" + UserId() + "/" + AttributionId();
  }
  // Answers the survey on its page and opens the game through the page's link, as --deep-link does.
  void Complete(const std::string& surveyId) {
    const std::string link = testing_support::AnswerSurveyPage(panel.url(), surveyId, UserId(), AttributionId());
    attribution::DeepLink parsed;
    std::string error;
    ASSERT_TRUE(attribution::ParseDeepLinkUrl(link, false, parsed, error)) << error;
    LocalServices::Clients().attribution->ReceiveDeepLink(std::move(parsed));
    // Receiving the link does not finish the survey at once; frames have to run until the survey
    // service knows of it, or the next level-up could still offer it.
    ASSERT_TRUE(FramesUntil([&] { return AppServices::Survey()->IsSurveyDeepLinkCalledBefore(surveyId); }));
  }
  // The level-up popup at the survey's level, closed as Continue does; the
  // survey popup it queued, or null.
  SurveyPopup* LevelUpAndContinue(int32_t level = LevelUpPopup::kSurveyLevel) {
    UIViews::Popup::LevelUp.Show([level](LevelUpPopupProperties& p) {
      p.level = level;
      p.rewards.allRewards = {{"gold", RewardViewModel::FromAmount(50)}};
    });
    Settle();
    auto* levelUp = Frame<LevelUpPopup>("level_up_popup");
    // Null here means the level-up popup itself did not open, which a caller expecting no offer
    // cannot tell from a missing survey.
    if (levelUp == nullptr) return nullptr;
    levelUp->ClosePopup();
    // The address comes through the dispatcher; the popup shows once the queue reaches it.
    FramesUntil([&] { return layer->IsActive("survey_popup"); }, 2);
    // The wait's result is not used, since no popup is a proper outcome too; a test expecting none
    // waits the full two seconds.
    return layer->IsActive("survey_popup") ? Frame<SurveyPopup>("survey_popup") : nullptr;
  }

  // The servers are members, so they keep running until TearDown has shut down the clients that
  // talk to them.
  LocalServer<panel_server::PanelServer> panel{panel_server::PanelServer::NewKey()};
  LocalServer<local_services::AttributionServer> attribution;
  LocalServer<local_services::AnalyticsCollector> collector;
  Contexts& contexts = Contexts::sharedInstance();
};

TEST_F(LevelUpSurveyOffer, OffersTheFirstListedSurveyAtItsLevelOnly) {
  // One level below the survey's level, the same path must offer nothing.
  EXPECT_EQ(LevelUpAndContinue(LevelUpPopup::kSurveyLevel - 1), nullptr);
  SurveyPopup* popup = LevelUpAndContinue();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(GameServices::GetService<ISurveyHandler>()->IsSurveyShowed("A"));
  popup->OnOpenSurvey();
  Settle();
  EXPECT_EQ(engine().application().lastOpenedUrl, FillPage("sa"));
}

TEST_F(LevelUpSurveyOffer, OffersTheFirstListedSurveyNotHandledWithItsFillPageAndTheGamesReward) {
  // A was answered already: its link came back and the panel validated it.
  Complete("sa");
  auto* handler = GameServices::GetService<ISurveyHandler>();
  ASSERT_NE(handler, nullptr);

  SurveyPopup* popup = LevelUpAndContinue();
  ASSERT_NE(popup, nullptr) << "B is offered";
  EXPECT_TRUE(handler->IsSurveyShowed("B"));
  EXPECT_FALSE(handler->IsSurveyShowed("A")) << "a handled survey is not offered";
  ASSERT_EQ(popup->Rewards().size(), 1u);
  EXPECT_EQ(static_cast<RewardValue*>(popup->Rewards()[0])->reward.first, "diamond")
      << "the game's own survey reward, not the panel's script";
  popup->OnOpenSurvey();
  Settle();
  EXPECT_EQ(engine().application().lastOpenedUrl, FillPage("sb"));
  // Both popups are closed before the next level-up, or the survey popup still open would be taken
  // for a new offer.
  layer->Hide("reward_popup");
  layer->Hide("survey_popup");
  Settle();

  // B answered too: the next level-up at that level offers nothing.
  Complete("sb");
  // With both surveys completed the service has none left to name, so the level-up below has
  // nothing to ask an address for.
  EXPECT_FALSE(AppServices::Survey()->GetFirstNonCompletedSurveyOnTheList().has_value());
  EXPECT_EQ(LevelUpAndContinue(), nullptr);
}

// The offer asks for the address, which comes a frame later: a survey whose
// completion arrived meanwhile is handled, and not offered.
TEST_F(LevelUpSurveyOffer, ASurveyCompletedBeforeItsAddressArrivesIsNotOffered) {
  // Written out instead of using the helper, because the completion has to fall between closing
  // the popup and the next frame.
  UIViews::Popup::LevelUp.Show([](LevelUpPopupProperties& p) { p.level = LevelUpPopup::kSurveyLevel; });
  Settle();
  auto* levelUp = Frame<LevelUpPopup>("level_up_popup");
  ASSERT_NE(levelUp, nullptr);
  levelUp->ClosePopup();
  SurveyDeepLinkData completed;
  completed.SurveyId = "sa";
  // Entered by hand as already validated, so no page or server is needed and it takes effect
  // before any frame runs.
  completed.IsValidated = true;
  AppServices::Survey()->AddSurveyDeepLinkData(completed);
  FramesUntil([&] { return layer->IsActive("survey_popup"); }, 2);
  EXPECT_FALSE(layer->IsActive("survey_popup"));
  // The survey must not be marked as shown either, since the player never saw it.
  EXPECT_FALSE(GameServices::GetService<ISurveyHandler>()->IsSurveyShowed("A"));
}

}  // namespace
