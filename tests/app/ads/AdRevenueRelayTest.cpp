/*
 * Plays paid adverts through the whole game and counts the reports each one leaves at the servers
 * on loopback. The fixture starts the ad network while the settings are being put together, so
 * that its address can go in beside those of the collector and the attribution server. A test then
 * waits for a fill, shows the advert through the ads service or the mediation client, and runs
 * frames until the reports have landed. The relay has to be subscribed before an impression is
 * paid, and both event clients have to finish sending before their servers are read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/LocalServices.h"
#include "app/ServicesTestFixture.h"
#include "app/ads/RunUntil.h"
#include "app/cloud/GameOverCloudFixture.h"
#include "app/scripting/ScriptFunctionTable.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "framework/utils/Json.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/MediationClient.h"
#include "platform/ads/server/AdNetworkServer.h"
#include "platform/analytics/EventSdkClient.h"
#include "platform/attribution/AttributionClient.h"
#include "platform/cloud/server/CloudServer.h"
#include "platform/local_services/StandIn.h"
#include "save/SaveService.h"
#include "services/ads/AdRevenueEventHandlerService.h"
#include "services/ads/ads_service/AdsSettings.h"
#include "services/ads/ads_service/IAdsService.h"
#include "services/ads/mediation/MaxMediationAdapter.h"
#include "support/LocalServer.h"

namespace {

using local_services::LoggedEvent;

// The whole game's services, with the ad network, the event collector, the
// attribution server and the cloud on loopback: every paid impression is
// read where its reports land.
class AdRevenueRelay : public cloud_testing::GameOverCloudTest {
 protected:
  // The flag is cleared before the base set-up runs, so that the set-up already finds it false.
  void SetUp() override {
    withUi = false;
    GameOverCloudTest::SetUp();
  }
  // The ad network goes last: the services taken down by the base class may still hold its
  // address, so the server outlives them.
  void TearDown() override {
    GameOverCloudTest::TearDown();
    network.reset();
  }
  // The ad network is made here rather than as a plain member because it needs the application id
  // from the ads settings. Duration and revenue are set before its address is handed out, so the
  // first fill already carries them.
  Json Services() override {
    network = std::make_unique<LocalServer<ads_server::AdNetworkServer>>(AdsSettings::Load()->applovinAppId);
    (*network)->SetDuration(0.25);
    (*network)->SetRevenue(0.0125);
    return {{"analytics", {{"url", collector.url()}, {"sdk_key", collector.key()}}},
            {"attribution", {{"url", attribution.url()}, {"dev_key", attribution.key()}}},
            {"ad_network", {{"url", network->url()}}}};
  }
  // Runs one frame between checks and gives up after the given number of frames, returning false.
  // Tests that need the condition wrap the call in ASSERT_TRUE.
  bool RunUntil(const std::function<bool()>& done, int frames = 1500) {
    return RunFramesUntil(
        done, [this] { RunFrames(1); }, frames);
  }
  // The cast is to a reference, so an ads service built with another kind of adapter throws
  // std::bad_cast here instead of handing back a null client.
  ads::MediationClient& Client() {
    return *dynamic_cast<MaxMediationAdapter&>(*AppServices::Ads()->GetMediation()).client();
  }
  // The "ad_impression" events each stand-in took, once everything is sent.
  std::vector<LoggedEvent> Impressions(const std::string& destination) {
    // Both clients are waited for before either server is read; without that a count could be
    // taken while a report is still on its way.
    EXPECT_TRUE(LocalServices::Clients().eventSdk->WaitUntilSent(10));
    EXPECT_TRUE(LocalServices::Clients().attribution->WaitUntilSent(10));
    std::vector<LoggedEvent> found;
    // The result lists the collector's events first and the attribution server's after them, so
    // its order says nothing about time across the two.
    for (const LoggedEvent& e : collector.Events())
      if (e.destination == destination && e.name == "ad_impression") found.push_back(e);
    for (const LoggedEvent& e : attribution.Events())
      if (e.destination == destination && e.name == "ad_impression") found.push_back(e);
    return found;
  }
  // Returns the first read that is not empty. If the frames run out the list stays empty, and the
  // caller's check of its size reports it.
  std::vector<nlohmann::json> AtCloud() {
    std::vector<nlohmann::json> events;
    RunUntil([&] {
      events = cloud->AnalyticsEvents();
      return !events.empty();
    });
    return events;
  }

  LocalServer<local_services::AnalyticsCollector> collector;
  LocalServer<local_services::AttributionServer> attribution;
  std::unique_ptr<LocalServer<ads_server::AdNetworkServer>> network;
};

TEST_F(AdRevenueRelay, AWatchedVideoIsReportedThreeTimesWithItsRevenueUnchanged) {
  // Showing before the fill has come would complete without an overlay, so availability is waited
  // for first.
  ASSERT_TRUE(RunUntil([&] { return AppServices::Ads()->IsRewardedVideoAvailable(); }));
  bool done = false;
  AppServices::Ads()->ShowRewardedVideo([&](bool) { done = true; }, "test");
  ads::AdOverlay* overlay = nullptr;
  // The overlay is looked up anew each frame, with the null check first because it does not exist
  // until the display has begun.
  ASSERT_TRUE(RunUntil([&] {
    overlay = Client().showing();
    return overlay != nullptr && overlay->closeShown();
  }));
  overlay->PressClose();
  ASSERT_TRUE(RunUntil([&] { return done; }));

  const std::vector<nlohmann::json> atCloud = AtCloud();
  ASSERT_EQ(atCloud.size(), 1u) << "one event at the cloud's analytics";
  EXPECT_EQ(atCloud[0]["name"], "ad_impression");
  std::map<std::string, nlohmann::json> params;
  // The parameters come as a list of objects, each with a name and a value under a key that tells
  // its type. Keying them by name lets the size check below prove six distinct names.
  for (const nlohmann::json& p : atCloud[0]["params"]) params[p["name"].get<std::string>()] = p;
  ASSERT_EQ(params.size(), 6u);
  EXPECT_DOUBLE_EQ(params["value"]["double"].get<double>(), 0.0125) << "a float, as paid";
  EXPECT_EQ(params["currency"]["string"], "USD");
  EXPECT_EQ(params["ad_format"]["string"], "REWARDED");
  EXPECT_EQ(params["ad_platform"]["string"], ads::MediationClient::kPlatformName);
  for (const char* text : {"ad_platform", "ad_source", "ad_unit_name", "ad_format", "currency"})
    EXPECT_TRUE(params[text].contains("string")) << text << " is text";

  // The event SDK hears the revenue's own report and the relay's; the
  // attribution SDK the relay's.
  const auto atSdk = Impressions("event_sdk");
  EXPECT_EQ(atSdk.size(), 2u);
  const auto atAttribution = Impressions("attribution");
  // The same 0.0125 that reached the cloud in full is written here as text, and two decimals turn
  // it into 0.01.
  ASSERT_EQ(atAttribution.size(), 1u);
  EXPECT_EQ(atAttribution[0].fields.at("currency"), "USD");
  EXPECT_EQ(atAttribution[0].fields.at("value"), "0.01") << "sent with two decimals";
}

TEST_F(AdRevenueRelay, BannerAndMediumRectangleImpressionsCountLikeFullScreenOnes) {
  // The relay subscribes when its turn in the game services' start comes;
  // the full-screen units have their fills, so no other load is pending.
  ASSERT_TRUE(RunUntil([&] {
    // The service can be missing or still starting in the early frames, so null is checked before
    // the status.
    auto* relay = GameServices::GetService<AdRevenueEventHandlerService>();
    return relay != nullptr && relay->GetStatus() == ServiceStatus::INITIALIZED &&
           AppServices::Ads()->IsInterstitialAvailable() && AppServices::Ads()->IsRewardedVideoAvailable();
  }));
  const std::string bannerUnit = AdsSettings::Load()->maxAndroidAdUnits.BannerAdUnit;
  ASSERT_FALSE(bannerUnit.empty());
  // The game's banner, shown through its ads service.
  AppServices::Ads()->ShowBanner();
  ASSERT_TRUE(RunUntil([&] { return Client().IsViewShown(bannerUnit); })) << "the banner is drawn";
  // The banner's event must be in before the revenue changes, or the two impressions could swap
  // places or amounts.
  ASSERT_TRUE(RunUntil([&] { return cloud->AnalyticsEvents().size() >= 1; }));
  // A medium rectangle asked to show before its fill has come is drawn
  // once it comes, and pays its impression.
  (*network)->SetRevenue(0.004);
  (*network)->DelayNext(300);
  // With no other load pending, the delay set above falls on this unit's request, which leaves
  // time to ask for the show first.
  Client().CreateMrec("isles-mrec-a1", ads::BannerPosition::BottomCenter);
  Client().ShowMrec("isles-mrec-a1");
  EXPECT_FALSE(Client().IsViewShown("isles-mrec-a1")) << "nothing to draw yet";
  ASSERT_TRUE(RunUntil([&] { return Client().IsViewShown("isles-mrec-a1"); })) << "drawn when its fill comes";

  std::vector<nlohmann::json> events;
  // Waiting for at least two and then asserting exactly two makes a surplus report fail the test
  // instead of ending the wait unnoticed.
  ASSERT_TRUE(RunUntil([&] {
    events = cloud->AnalyticsEvents();
    return events.size() >= 2;
  }));
  ASSERT_EQ(events.size(), 2u);
  std::vector<std::string> formats;
  for (const nlohmann::json& event : events) {
    EXPECT_EQ(event["name"], "ad_impression");
    for (const nlohmann::json& p : event["params"])
      if (p["name"] == "ad_format") formats.push_back(p["string"]);
  }
  // The order counts here: the banner was paid and reported before the rectangle was created.
  EXPECT_EQ(formats, (std::vector<std::string>{"BANNER", "MREC"}));
  const auto impressions = network->server().Impressions();
  ASSERT_EQ(impressions.size(), 2u) << "both impressions reached the network";
  EXPECT_EQ(impressions[0].format, "BANNER");
  EXPECT_EQ(impressions[1].format, "MREC");
  // Three reports of each: the revenue's own and the relay's at the event
  // SDK, the relay's at attribution.
  EXPECT_EQ(Impressions("event_sdk").size(), 4u);
  // Two impressions give 2 x 2 = 4 events at the event SDK and 2 x 1 = 2 here.
  EXPECT_EQ(Impressions("attribution").size(), 2u);
}

}  // namespace
