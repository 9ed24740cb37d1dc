/*
 * Follows a redeem code from a deep link to its log line, saved record, payout and popup. One
 * fixture calls the handler directly with a hand-made record; the other boots the game from its
 * Init scene and feeds links to the attribution host, then examines the gold balance, the
 * persisted record and the popup layer. Redeeming is spread over frames, so tests run some frames
 * between a link and its expectations. Start-up state and the ECS contexts are shared across the
 * process, so they are reset before a game test begins.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Init.h"
#include "app/ServicesTestFixture.h"
#include "app/StartupScenes.h"
#include "app/redeem_codes/RedeemCodeHandlerService.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/tutorial/TutorialEvents.h"
#include "ecs/Contexts.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "framework/services/StartupEvents.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/Json.h"
#include "generated/ConfigContext.h"
#include "generated/MetaContext.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/rewards/rewards.ecs.h"
#include "platform/attribution/AttributionClient.h"
#include "save/persistence/ICorePersistenceService.h"
#include "screens/SceneTypes.h"
#include "screens/popups/RedeemCodeRewardsPopup.h"
#include "screens/popups/SurveyPopup.h"
#include "services/ads/analytics/AppsflyerAnalyticsAdapter.h"
#include "services/ads/analytics/IAnalyticsService.h"
#include "services/ads/attribution/AppsflyerMono.h"
#include "services/engagement/redeem_codes/RedeemCodeDeepLinkData.h"
#include "services/engagement/redeem_codes/RedeemCodeService.h"
#include "support/EngineFixture.h"
#include "ui/popups/UIPopupLayer.h"
#include "ui/rewards/RewardViewModel.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"

namespace {

class RedeemCodeHandlerServiceTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Dbg::isLoggable = true;
  }
  void TearDown() override {
    Dbg::isLoggable = false;
    EngineTest::TearDown();
  }
};

TEST_F(RedeemCodeHandlerServiceTest, TheReceivedRecordIsLoggedWithoutItsCode) {
  RedeemCodeHandlerService handler(nullptr);
  for (bool direct : {true, false}) {
    SCOPED_TRACE(direct);
    // Without this the second pass could match lines left by the first.
    log.Clear();
    RedeemCodeDeepLinkData record;
    record.BundleId = "com.isles.game";
    record.RedeemCode = "GOLD2026XMAS";
    record.IsDirect = direct;
    record.IsDeepLinkDataValid = true;
    handler.OnRedeemCodeReceived(record);
    EXPECT_TRUE(log.Contains("Redeem Code Received: {"));
    EXPECT_TRUE(log.Contains("\"BundleId\":\"com.isles.game\""));
    EXPECT_TRUE(log.Contains(direct ? "\"IsDirect\":true" : "\"IsDirect\":false"));
    EXPECT_FALSE(log.Contains("GOLD2026XMAS"));
    // The closing quote makes this look for the JSON key, so the field itself has to be absent and
    // not merely blanked.
    EXPECT_FALSE(log.Contains("RedeemCode\""));
  }
}

// The game started as the program starts it, with the shipped content; codes
// come through the attribution host as the SDK hands them over.
class RedeemCodesInTheGame : public testing_support::ServicesTest {
 protected:
  // The start-up flag and the shared contexts outlive a test, so both are cleared here. A flag
  // left set would end the wait in StartGame() before the new game had started.
  void SetUp() override {
    ServicesTest::SetUp();
    Init::ResetForTests();
    Contexts::sharedInstance().Reset();
    Dbg::isLoggable = true;
  }
  void TearDown() override {
    engine().scenes().DestroyAll();
    Dbg::isLoggable = false;
    // The event is static, so handlers subscribed by this game would otherwise still be attached
    // when the next test starts one.
    StartupEvents::InitializationCompleted.Clear();
    ServicesTest::TearDown();
  }
  void StartGame() {
    RegisterStartupScenes(engine().scenes());
    InstallSceneFiles(engine::Current());
    ASSERT_NE(engine().scenes().Load("Init"), nullptr);
    // Start-up takes a number of frames. The limit of 200 turns a stalled start into a failed
    // assertion instead of an endless loop.
    for (int frame = 0; frame < 200 && !Init::IsInitialized(); ++frame) RunFrames(1);
    ASSERT_TRUE(Init::IsInitialized());
  }
  // Needs the analytics service and its adapter to be up, since neither is checked for null. The
  // link carries the inverse of direct, so a deferred code is sent with true in that field. The
  // code itself travels in deep_link_sub2.
  void Receive(bool direct, const std::string& code) {
    AppsflyerMono* host = AppServices::Analytics()->GetAdapter<AppsflyerAnalyticsAdapter>()->GetAppsflyerMono();
    const attribution::DeepLink link{"found",       !direct,
                                     "DeepLink",    "DeepLink",
                                     "redeem_code", {{"deep_link_sub1", "org.isles.game"}, {"deep_link_sub2", code}}};
    host->HandleDeepLink(&link);
  }
  double Gold() { return CurrencyExtensions::GetCurrency(Contexts::sharedInstance().meta(), "gold"); }
  UIPopupLayer& Layer() { return *UIManager::GetModule<UIControlModule>()->popupLayer; }
  // Reads the record from the core persistence service. The fallbacks are an empty object when no
  // map has been saved and a default Json when the code is not in the map.
  Json Stored(const std::string& code) {
    const Json map = AppServices::CorePersistenceService()->GetValue(RedeemCodeService::RedeemCodeDeepLinkDataMapKey,
                                                                     Json::object());
    return map.contains(code) ? map[code] : Json();
  }
};

TEST_F(RedeemCodesInTheGame, ACodeOfThePoolPaysOnceAndShowsItsRewardsItemFirst) {
  StartGame();
  const double gold = Gold();
  Receive(false, "ISLESGIFT");
  // The game has finished starting, so this deferred code is validated and paid without waiting
  // for an order.
  RunFrames(40);
  EXPECT_EQ(Gold(), gold + 1000);
  // The claim is what has to be remembered, because it keeps the same code from paying again
  // further down.
  EXPECT_EQ(Stored("ISLESGIFT")["is_claimed"], true);
  EXPECT_EQ(Stored("ISLESGIFT")["is_validated"], true);
  ASSERT_TRUE(Layer().IsActive("redeem_code_rewards_popup"));
  auto* popup = dynamic_cast<RedeemCodeRewardsPopup*>(Layer().Find("redeem_code_rewards_popup"));
  ASSERT_NE(popup, nullptr);
  const std::vector<std::string> shown = popup->RewardIds();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(SurveyPopup::RewardRank(shown[0]), 0) << shown[0] << " is the item, shown first";
  EXPECT_EQ(shown[1], "gold");
  // The currency event names the code as its item, as every grant names its
  // source; no log line does, the analytics handler's echo of events included.
  for (const std::string& line : log.texts()) EXPECT_EQ(line.find("ISLESGIFT"), std::string::npos) << line;

  // Closing clears the list; the same code again pays nothing.
  popup->OnClose();
  // These frames let the popup leave the layer. The pointer is read again after that, so the popup
  // object has to outlive its closing.
  RunFrames(40);
  EXPECT_FALSE(Layer().IsActive("redeem_code_rewards_popup"));
  EXPECT_TRUE(popup->RewardIds().empty());
  // A spent code has to pay nothing whichever way it arrives, so both kinds of link are tried.
  Receive(true, "ISLESGIFT");
  Receive(false, "ISLESGIFT");
  RunFrames(10);
  EXPECT_EQ(Gold(), gold + 1000);
}

TEST_F(RedeemCodesInTheGame, UnknownCodesAreRejectedEmptyOnesClaimedAndDirectOnesLeft) {
  StartGame();
  const double gold = Gold();
  // Three outcomes side by side: a code the pool lacks, one whose entry lists no rewards, and a
  // direct one. None may change the balance or open a popup.
  Receive(false, "NOSUCHCODE");
  Receive(false, "EMPTY");
  Receive(true, "WELCOME");
  RunFrames(20);
  EXPECT_TRUE(log.Contains("Invalid redeem code"));
  EXPECT_EQ(Stored("NOSUCHCODE")["is_validated"], false);
  EXPECT_EQ(Stored("EMPTY")["is_validated"], false) << "\"-\" lists no rewards: not in the pool";
  EXPECT_EQ(Stored("WELCOME")["is_claimed"], false) << "a direct code is left to its opener";
  EXPECT_FALSE(Layer().IsActive("redeem_code_rewards_popup"));
  EXPECT_EQ(Gold(), gold);

  // A completed order takes every pending deferred code; none is left.
  TutorialEvents::CompletedOrder.SendEvent();
  RunFrames(10);
  EXPECT_EQ(Gold(), gold);
  // Both rejected codes are absent from this list, so a later order has nothing to try again.
  EXPECT_TRUE(AppServices::RedeemCode()->GetNotClaimedNotInvalidRedeemCodeDeepLinkData(false).empty());
}

// Codes that arrive while the game still starts wait for the first completed
// order; one order then redeems them all, each shown in a popup of its own.
TEST_F(RedeemCodesInTheGame, CodesPendingAtAnOrderAreRedeemedTogetherEachWithItsPopup) {
  RegisterStartupScenes(engine().scenes());
  InstallSceneFiles(engine::Current());
  ASSERT_NE(engine().scenes().Load("Init"), nullptr);
  // True once the redeem service is initialized, which comes before the whole game is. The null
  // test covers the early frames in which the service may not exist yet.
  auto started = [] {
    return AppServices::RedeemCode() != nullptr && AppServices::RedeemCode()->GetStatus() == ServiceStatus::INITIALIZED;
  };
  for (int frame = 0; frame < 200 && !started(); ++frame) RunFrames(1);
  ASSERT_TRUE(started());
  ASSERT_FALSE(Init::IsInitialized()) << "the codes must come before the start-up ends";
  for (const char* code : {"GOLD_A", "NOTHING", "GOLD_B"}) Receive(false, code);
  // One line for each of the three codes: they are received now, but their validation is put off.
  EXPECT_EQ(log.Count("Cannot validate redeem code yet."), 3u);
  for (int frame = 0; frame < 200 && !Init::IsInitialized(); ++frame) RunFrames(1);
  ASSERT_TRUE(Init::IsInitialized());
  // The pool as the configuration's loading step makes it from its text.
  RedeemCodeConfigComponent pool;
  // The replacement pool has to be in place before the order is sent, since that is when the codes
  // are looked up. "NOTHING" sits between the two paying codes and carries an action that yields
  // no reward, which tests both the order of the popups and the skipping of a code with nothing to
  // show.
  JsonRead(Json{{"redeemCodeRewardPool",
                 {{"GOLD_A", "#AddCurrency(\"currency\":\"gold\",\"amount\":100)"},
                  {"NOTHING", "#Print(\"text\":\"no reward\")"},
                  {"GOLD_B", "#AddCurrency(\"currency\":\"gold\",\"amount\":200)"}}}},
           pool);
  LoadRedeemCodeConfig(pool);
  Contexts::sharedInstance().config().ReplaceRedeemCodeConfig(pool.redeemCodeList, pool.redeemCodeRewardPoolDict);
  RunFrames(20);
  ASSERT_FALSE(Layer().IsActive("redeem_code_rewards_popup")) << "nothing before an order";
  const double gold = Gold();

  TutorialEvents::CompletedOrder.SendEvent();
  // The one event handles the three waiting codes: 100 + 0 + 200 gives the 300 expected below,
  // before any popup has been closed.
  RunFrames(40);
  EXPECT_EQ(Gold(), gold + 300) << "both paid at once";
  // A code without a reward is still valid and still used up, so it is marked just like the paying
  // ones.
  for (const char* code : {"GOLD_A", "NOTHING", "GOLD_B"}) {
    EXPECT_EQ(Stored(code)["is_claimed"], true) << code;
    EXPECT_EQ(Stored(code)["is_validated"], true) << code;
  }
  std::vector<double> shown;
  // Two popups are expected, but the limit is three, so a surplus one would be noticed and not cut
  // off by the loop.
  for (int popup = 0; popup < 3 && Layer().IsActive("redeem_code_rewards_popup"); ++popup) {
    auto* frame = dynamic_cast<RedeemCodeRewardsPopup*>(Layer().Find("redeem_code_rewards_popup"));
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->Rewards().size(), 1u);
    // The static cast relies on the reward being a currency amount, which holds because both
    // paying entries are AddCurrency actions.
    shown.push_back(static_cast<RewardValue*>(frame->Rewards()[0])->reward.second->amount);
    frame->OnClose();
    // Closing one popup lets the next open under the same id within these frames, so the loop
    // condition finds it again.
    RunFrames(40);
  }
  EXPECT_EQ(shown, (std::vector<double>{100, 200}))
      << "one popup a paying code, in order; none for the code that pays nothing";
  EXPECT_FALSE(Layer().IsActive("redeem_code_rewards_popup"));
  EXPECT_TRUE(AppServices::RedeemCode()->GetNotClaimedNotInvalidRedeemCodeDeepLinkData(false).empty());
}

}  // namespace
