/*
 * Runs the ads service with its real adapter and client against a local ad network, from the
 * stored consent to the reports of paid impressions. Build makes the objects, OnInit begins the
 * start, and the adverts' units follow some frames after the SDK is up; Start is used where a test
 * does not care about those steps. Requests go out in passes half a minute apart, so tests that
 * need another load run 30 * 60 frames and a few more. Results are read from callbacks, the
 * persistence store, the log and the records of the network and event servers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "AdsStack.h"
#include "framework/utils/Dbg.h"
#include "services/ads/ads_service/AdUnits.h"
#include "services/ads/ads_service/AdsAnalytics.h"
#include "services/ads/ads_service/AdsAnalyzer.h"
#include "services/ads/mediation/MaxAnalytics.h"

namespace {

// What is already in the store when the service starts. The name becomes part of the test's name,
// where GoogleTest allows no spaces.
struct StartCase {
  const char* name;
  bool consentStored;
  bool adsRemovedStored;
};

class AdsStart : public AdsStack, public testing::WithParamInterface<StartCase> {};

// Consent may be stored, absent, or absent with the adverts removed. Without it the service stays
// INITIALIZING until the SDK has started, yet the loads still go out, marked as without consent.
TEST_P(AdsStart, ConsentDecidesWhenTheServiceIsReadyAndTheNetworkHearsOnlyWhatWasGiven) {
  const StartCase& c = GetParam();
  if (c.consentStored) persistence->Set("is_accepted", true);
  if (c.adsRemovedStored) persistence->Set("disable_ads", true);
  Build();
  ads->OnInit();
  EXPECT_EQ(ads->GetStatus(), c.consentStored ? ServiceStatus::INITIALIZED : ServiceStatus::INITIALIZING)
      << "ready at once only with consent stored";
  // Even with consent stored the SDK is not up within OnInit itself; it needs frames to run.
  EXPECT_FALSE(adapter->IsSdkInitialized());
  ASSERT_TRUE(RunUntil([&] { return adapter->IsSdkInitialized(); }));
  EXPECT_EQ(ads->GetStatus(), ServiceStatus::INITIALIZED);

  ASSERT_TRUE(RunUntil([&] { return ads->IsRewardedVideoAvailable(); }));
  // Some frames more, so that the banner has had its turn before its presence or absence is
  // checked.
  RunFrames(3);
  EXPECT_EQ(adapter->IsBannerAvailable(), !c.adsRemovedStored);
  EXPECT_EQ(adapter->interstitial() != nullptr, !c.adsRemovedStored) << "removed adverts make no interstitial";
  EXPECT_FALSE(c.adsRemovedStored && adapter->IsInterstitialAvailable());
  // A copy, so its size can later tell new loads from these.
  const auto loads = network().Loads();
  ASSERT_FALSE(loads.empty());
  for (const auto& load : loads) EXPECT_EQ(load.consent, c.consentStored) << load.format;

  // The rest is about consent given late, which has no meaning when it was there from the start.
  if (c.consentStored) return;
  // The player gives consent: the loads from then on say so.
  gdpr->SetConsent(true);
  std::vector<bool> results;
  // Playing a video uses up the fill, so a new load has to follow, and that one must carry the new
  // consent.
  PlayRewarded(true, results);
  ASSERT_TRUE(WaitFor([&] { return network().Loads().size() > loads.size(); }));
  EXPECT_TRUE(network().Loads().back().consent);
  EXPECT_TRUE(network().Impressions().back().consent);
}

INSTANTIATE_TEST_SUITE_P(Cases, AdsStart,
                         testing::Values(StartCase{"ConsentStored", true, false}, StartCase{"NoConsent", false, false},
                                         StartCase{"AdsRemovedStored", false, true}),
                         [](const testing::TestParamInfo<StartCase>& p) { return std::string(p.param.name); });

// RunUntil stops in the frame in which the SDK is up, so the single frames after it can be counted
// exactly.
TEST_F(AdsStack, UnitsAreMadeAFrameApartAndAClosedInterstitialLoadsAgainOnTheNextPass) {
  Build();
  ads->OnInit();
  ASSERT_TRUE(RunUntil([&] { return adapter->IsSdkInitialized(); }));
  EXPECT_EQ(adapter->interstitial(), nullptr);
  RunFrames(1);
  EXPECT_NE(adapter->interstitial(), nullptr) << "the interstitial one frame after the start";
  EXPECT_EQ(adapter->rewarded(), nullptr);
  RunFrames(1);
  EXPECT_NE(adapter->rewarded(), nullptr) << "the rewarded video a frame later";
  // Loads travel over loopback and may arrive later than the frame that sent them, so they are
  // waited for rather than counted at once.
  ASSERT_TRUE(WaitFor([&] { return network().Loads().size() >= 3; }));
  std::vector<std::string> formats;
  for (const auto& load : network().Loads()) formats.push_back(load.format);
  EXPECT_EQ(formats, (std::vector<std::string>{"BANNER", "INTER", "REWARDED"})) << "each unit asked once";

  ASSERT_TRUE(RunUntil([&] { return ads->IsInterstitialAvailable(); }));
  int completed = 0;
  ads->ShowInterstitial([&] { ++completed; }, "shop");
  ASSERT_TRUE(RunUntil([&] { return client->showing() != nullptr; }));
  EXPECT_FALSE(client->showing()->closeShown()) << "no close before the creative's time is over";
  ASSERT_TRUE(RunUntil([&] { return client->showing()->closeShown(); }));
  client->showing()->PressClose();
  RunFrames(1);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(adapter->interstitial()->GetState(), AdUnitState::NOT_LOADED);
  // Taken after the close, so that any load the close itself caused would show up as growth.
  const size_t before = network().Loads().size();
  RunFrames(2);
  EXPECT_EQ(network().Loads().size(), before) << "the close itself asks for nothing: the unit was still showing";

  // Half a minute at sixty frames a second, and two frames to spare for the pass to come round.
  RunFrames(30 * 60 + 2);
  ASSERT_TRUE(WaitFor([&] { return network().Loads().size() > before; }));
  EXPECT_EQ(network().Loads().back().format, "INTER");
}

// The reward and the count are separate: a skipped video gives false but still raises the total,
// while a show with nothing loaded gives false and leaves the total alone.
TEST_F(AdsStack, ShowsCallBackOnceWithWhetherTheRewardWasEarned) {
  Start();
  std::vector<bool> results;
  PlayRewarded(true, results);
  RunFrames(3);
  EXPECT_EQ(results, std::vector<bool>{true}) << "watched to the end: true, once; the close completes nothing more";

  PlayRewarded(false, results);
  EXPECT_EQ(results, (std::vector<bool>{true, false})) << "skipped before its time";
  EXPECT_EQ(ads->analytics().GetTotalRewardedWatched(), 2) << "both were handed over";

  // Nothing loaded: false at once, and no count.
  network().NoFillNext(5);
  // Several empty answers keep the unit without a fill; both conditions are needed, since a unit
  // that is still fetching is unavailable too.
  ASSERT_TRUE(RunUntil(
      [&] { return !ads->IsRewardedVideoAvailable() && adapter->rewarded()->GetState() == AdUnitState::NOT_LOADED; }));
  ads->ShowRewardedVideo([&](bool earned) { results.push_back(earned); }, "test");
  // No frame runs between the call and this check, so the callback has to come from within the
  // call.
  EXPECT_EQ(results, (std::vector<bool>{true, false, false}));
  EXPECT_EQ(ads->analytics().GetTotalRewardedWatched(), 2);
}

// Removing adverts takes effect in the service at once, though the adapter keeps the units it has
// made. The service is therefore what holds back an interstitial that is still loaded.
TEST_F(AdsStack, RemovedAdvertsStopInterstitialsButNotTheRewardedVideosAPlayerAsksFor) {
  Start();
  ASSERT_TRUE(RunUntil([&] { return ads->IsInterstitialAvailable(); }));
  ads->ShowBanner();
  ASSERT_TRUE(ads->IsBannerShown());
  ads->RemoveAds(false);
  EXPECT_TRUE(persistence->Get("disable_ads", false)) << "stored true whatever the value";
  EXPECT_TRUE(ads->IsAdsRemoved());
  EXPECT_FALSE(ads->IsBannerShown());
  EXPECT_FALSE(client->IsViewShown(AdsSettings::Load()->maxAndroidAdUnits.BannerAdUnit)) << "the banner is hidden";
  EXPECT_TRUE(adapter->IsBannerAvailable()) << "the units stay until the next start";
  EXPECT_TRUE(adapter->IsInterstitialAvailable());

  // Events still under way are delivered first, so that the index taken next separates old events
  // from new ones.
  Deliver();
  const size_t eventsBefore = atEventSdk.size();
  int completed = 0;
  ads->ShowInterstitial([&] { ++completed; }, "shop");
  EXPECT_EQ(completed, 1) << "called back at once";
  EXPECT_EQ(ads->analytics().GetTotalInterstitialWatched(), 0);
  EXPECT_EQ(client->showing(), nullptr);

  std::vector<bool> results;
  // A video the player asks for still plays, pays and counts after the removal.
  PlayRewarded(true, results);
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_EQ(ads->analytics().GetTotalRewardedWatched(), 1);
  Deliver();
  for (size_t i = eventsBefore; i < atEventSdk.size(); ++i) EXPECT_NE(atEventSdk[i].name, "interstitial_watched");
}

// The request is dropped, not kept for later: the banner becomes available afterwards but stays
// hidden, and no impression is paid.
TEST_F(AdsStack, ABannerAskedForBeforeTheSdkStartedNeverShows) {
  Build();
  ads->OnInit();
  ads->ShowBanner();
  ASSERT_TRUE(RunUntil([&] { return adapter->IsBannerAvailable(); }));
  RunFrames(10);
  EXPECT_FALSE(ads->IsBannerShown());
  EXPECT_FALSE(client->IsViewShown(AdsSettings::Load()->maxAndroidAdUnits.BannerAdUnit));
  EXPECT_TRUE(network().Impressions().empty());
}

// Shows one advert of each format in turn and compares counts and totals before and after, so
// nothing has to start from zero.
TEST_F(AdsStack, EveryImpressionIsReportedOnceAndGrowsOnlyItsFormatsTotal) {
  Start();
  ASSERT_TRUE(RunUntil([&] { return ads->IsInterstitialAvailable(); }));
  const char* totals[] = {MaxAnalytics::TOTAL_INTERSTITIAL_REV, MaxAnalytics::TOTAL_REWARDED_REV,
                          MaxAnalytics::TOTAL_BANNER_REV, MaxAnalytics::TOTAL_MREC_REV};
  struct Shown {
    const char* format;
    const char* total;
    double revenue;
    std::function<void()> show;
  };
  // The four revenues are different powers of two, which add up without rounding, so an amount
  // that lands in the wrong total shows clearly.
  const std::string mrecUnit = "isles-mrec-test";
  const std::vector<Shown> cases = {
      {"INTER", totals[0], 0.5,
       [&] {
         ads->ShowInterstitial({}, "shop");
         ASSERT_TRUE(RunUntil([&] { return client->showing() && client->showing()->closeShown(); }));
         client->showing()->PressClose();
       }},
      {"REWARDED", totals[1], 0.25,
       [&] {
         std::vector<bool> results;
         PlayRewarded(true, results);
       }},
      {"BANNER", totals[2], 0.125, [&] { ads->ShowBanner(); }},
      {"MREC", totals[3], 0.0625,
       [&] {
         client->CreateMrec(mrecUnit, ads::BannerPosition::Centered);
         // The condition runs a frame itself, as the client needs frames to send the request. It
         // holds once the newest load is the one for this unit.
         ASSERT_TRUE(WaitFor([&] {
           RunFrames(1);
           return !network().Loads().empty() && network().Loads().back().unit == mrecUnit;
         }));
         // Two frames let the fill reach the client before the show is asked for.
         RunFrames(2);
         client->ShowMrec(mrecUnit);
       }},
  };
  for (const Shown& c : cases) {
    SCOPED_TRACE(c.format);
    // Reports of the case before must be in the lists already, or they would be counted as this
    // one's.
    Deliver();
    const size_t impressionsBefore = network().Impressions().size();
    auto count = [](const std::vector<local_services::LoggedEvent>& events, const std::string& name) {
      return std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.name == name; });
    };
    const auto eventSdkBefore = count(atEventSdk, "ad_impression");
    const auto attributionBefore = count(atAttribution, "ad_revenue");
    std::vector<double> before;
    for (const char* key : totals) before.push_back(persistence->Get(key, 0.0));

    network().SetRevenue(c.revenue);
    // An ASSERT that fails inside one of these lambdas ends only the lambda; the wait for the
    // impression below then fails in the test itself.
    c.show();
    ASSERT_TRUE(RunUntil([&] { return network().Impressions().size() == impressionsBefore + 1; }, 9000));
    // The revenue report comes back from the network a few frames later, more under load.
    const double totalBefore = before[std::find(std::begin(totals), std::end(totals), c.total) - std::begin(totals)];
    ASSERT_TRUE(RunUntil([&] { return persistence->Get(c.total, 0.0) != totalBefore; }, 9000));
    RunFrames(3);
    Deliver();
    EXPECT_EQ(count(atEventSdk, "ad_impression"), eventSdkBefore + 1);
    EXPECT_EQ(count(atAttribution, "ad_impression"), 0) << "the attribution SDK takes no Ad events";
    EXPECT_EQ(count(atAttribution, "ad_revenue"), attributionBefore + 1);
    // The newest event is preferred, as the list also holds the impressions of earlier cases.
    const LoggedEvent& impression =
        atEventSdk.back().name == "ad_impression" ? atEventSdk.back() : Named(atEventSdk, "ad_impression");
    for (const char* field : {"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"})
      EXPECT_TRUE(impression.fields.contains(field)) << field;
    // The format's own total must grow by exactly the revenue, and the other three by 0.
    for (size_t i = 0; i < 4; ++i)
      EXPECT_DOUBLE_EQ(persistence->Get(totals[i], 0.0), before[i] + (totals[i] == c.total ? c.revenue : 0.0))
          << totals[i];
  }
}

// Thirty videos go six past the limit of the first record. Each pays its own number in hundredths,
// so an amount tells which video it came from.
TEST_F(AdsStack, RevenueRecordsKeepTheFirstTwentyFourAndTheLatestFive) {
  Start();
  std::vector<bool> results;
  for (int n = 1; n <= 30; ++n) {
    SCOPED_TRACE(n);
    network().SetRevenue(n / 100.0);
    PlayRewarded(true, results);
    if (n == 7) {
      const std::deque<double> last = ads->GetLastRewardedAdRevenuePaidInfo();
      EXPECT_EQ(last, (std::deque<double>{0.03, 0.04, 0.05, 0.06, 0.07})) << "the 3rd to the 7th, oldest first";
    }
  }
  const auto& first = ads->GetFirstRewardedAdRevenuePaidInfo();
  ASSERT_EQ(first.size(), 24u);
  // The keys are the running counts as text, from "1" to "24", and each holds the amount of the
  // video with that number.
  for (int n = 1; n <= 24; ++n) EXPECT_DOUBLE_EQ(first.at(std::to_string(n)), n / 100.0);
  EXPECT_EQ(results.size(), 30u);
  // The stored copy must keep to the same limit as the one in memory.
  EXPECT_EQ(persistence->GetValue(AdsAnalyzer::FIRST_REWARDED_AD_REVENUE_PAID_INFO_KEY, Json()).size(), 24u);
}

// The video is loaded and the show begins, but the network refuses the display. The callback still
// comes, with false, so the caller is not left waiting, and no impression is paid.
TEST_F(AdsStack, AFailureToDisplayGrantsNothing) {
  Start();
  network().FailDisplayNext(-23);
  std::vector<bool> results;
  ads->ShowRewardedVideo([&](bool earned) { results.push_back(earned); }, "test");
  ASSERT_TRUE(RunUntil([&] { return !results.empty(); }));
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_EQ(client->showing(), nullptr);
  EXPECT_TRUE(network().Impressions().empty());
}

TEST_F(AdsStack, ANetworkThatIsDownOrFillsNothingIsAskedAgainOnTheNextPass) {
  // How a trouble is brought about and how it is ended. Both take the fixture as an argument, so
  // the table needs no capture.
  struct Trouble {
    const char* name;
    std::function<void(AdsStack&)> cause;
    std::function<void(AdsStack&)> mend;
  };
  const std::vector<Trouble> troubles = {
      {"no fill", [](AdsStack& t) { t.network().NoFillNext(3); }, [](AdsStack&) {}},
      {"not JSON", [](AdsStack& t) { t.network().GarbleNext(3); }, [](AdsStack&) {}},
      {"down", [](AdsStack& t) { t.networkHost->Stop(); }, [](AdsStack& t) { t.networkHost->Start(); }},
  };
  for (const Trouble& trouble : troubles) {
    SCOPED_TRACE(trouble.name);
    // GoogleTest has already called SetUp once, so the fixture is taken down first. Each trouble
    // then starts with a fresh stack, and the last one is left for the usual TearDown.
    TearDown();
    SetUp();
    // Brought about before Build, so that the very first loads run into it.
    trouble.cause(*this);
    // The failures are found by their log lines, which is why logging is on and the log is emptied
    // for each trouble.
    Dbg::isLoggable = true;
    log.Clear();
    Build();
    ads->OnInit();
    ASSERT_TRUE(RunUntil([&] { return adapter->rewarded() != nullptr; }));
    ASSERT_TRUE(RunUntil([&] {
      return log.Count("rewarded advert did not load") == 1 && log.Count("interstitial advert did not load") == 1;
    }));
    // Ten more frames would reveal a unit that asks again at once instead of waiting for the next
    // pass.
    RunFrames(10);
    EXPECT_EQ(log.Count("rewarded advert did not load"), 1u) << "once per unit and pass";
    EXPECT_EQ(log.Count("interstitial advert did not load"), 1u);
    EXPECT_EQ(adapter->rewarded()->GetState(), AdUnitState::NOT_LOADED);
    std::vector<bool> results;
    ads->ShowRewardedVideo([&](bool earned) { results.push_back(earned); }, "test");
    EXPECT_EQ(results, std::vector<bool>{false}) << "at once";
    trouble.mend(*this);
    RunFrames(30 * 60 + 2);
    ASSERT_TRUE(RunUntil([&] { return ads->IsRewardedVideoAvailable(); })) << "loaded on the next pass";
    Dbg::isLoggable = false;
  }
}

// The service must still become ready and answer each show, or a game without the asset would hang
// at the start or at an advert.
TEST_F(AdsStack, WithoutTheSettingsAssetTheSdkNeverStartsAndShowsCallBackAtOnce) {
  const std::filesystem::path empty = dataDir() / "no-resources";
  std::filesystem::create_directories(empty);
  // The root changes first and the cached settings are dropped after it, so the next access looks
  // in the empty folder. Both have to happen before Build.
  engine().resources().SetRoot(empty);
  AdsSettings::ResetInstance();
  GdprSettings::ResetInstance();
  Build();
  EXPECT_TRUE(log.Contains("Could not find Velk Ads Settings at Resources/VelkAdsSettings"));
  ads->OnInit();
  RunFrames(5);
  EXPECT_EQ(ads->GetStatus(), ServiceStatus::INITIALIZED) << "start-up does not wait for an SDK that cannot start";
  EXPECT_FALSE(adapter->IsSdkInitialized());
  std::vector<bool> results;
  int interstitials = 0;
  ads->ShowRewardedVideo([&](bool earned) { results.push_back(earned); }, "test");
  ads->ShowInterstitial([&] { ++interstitials; }, "test");
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_EQ(interstitials, 1);
  // Nothing at all reached the network, neither a start nor a load.
  EXPECT_TRUE(network().Records().empty());
}

TEST_F(AdsStack, TheKeyAndTheUnitIdsAreNeverLogged) {
  // Logging is on before the start, so the lines written while the SDK starts and the units load
  // are searched as well.
  Dbg::isLoggable = true;
  Start();
  std::vector<bool> results;
  PlayRewarded(true, results);
  Dbg::isLoggable = false;
  // Each of the three values is looked for in each logged line, and a failure prints the line that
  // holds it.
  for (const std::string& secret : {SdkKey(), RewardedUnit(), InterstitialUnit()})
    for (const std::string& line : log.texts()) EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

}  // namespace
