/*
 * Checks the advert counters and revenue records directly, without an ad network. The counters
 * count watched adverts and send the events, and the analyzer files each revenue under the count
 * the counters hold at that moment, so the watched event has to come before the revenue report.
 * Both keep their data in the persistence store. Events can be read in the two server lists once
 * Deliver has run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/analytics/AnalyticsDelivery.h"
#include "services/ads/ads_service/AdsAnalytics.h"
#include "services/ads/ads_service/AdsAnalyzer.h"
#include "services/ads/ads_service/AudioAdsAnalytics.h"

namespace {

using Records = AnalyticsDeliveryTest;

// The cast is there because count_if returns a signed number, while the tests compare with sizes.
size_t Count(const std::vector<LoggedEvent>& events, const std::string& name) {
  return static_cast<size_t>(
      std::count_if(events.begin(), events.end(), [&](const LoggedEvent& e) { return e.name == name; }));
}

// Forty watched videos pass the milestones 3, 7 and 10. Neither 8 nor 40 is one, so those two must
// leave no event.
TEST_F(Records, MilestonesGoToTheAttributionSdkAndTheCountsSurviveARestart) {
  {
    AdsAnalytics counters(persistence.get(), analytics.get());
    for (int n = 1; n <= 40; ++n) counters.SendRewardedWatchedEvent("shop_" + std::to_string(n));
    counters.SendInterstitialWatchedEvent("level");
    counters.OnDestroy();
  }
  Deliver();
  // Milestones are fieldless events for the attribution SDK and the event SDK.
  for (const auto& [n, sent] : std::vector<std::pair<int, size_t>>{{3, 1}, {7, 1}, {8, 0}, {10, 1}, {40, 0}}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(Count(atAttribution, "rewarded_watched_" + std::to_string(n)), sent);
  }
  ASSERT_EQ(Count(atEventSdk, "rewarded_watched"), 40u);
  std::vector<LoggedEvent> watched;
  for (const LoggedEvent& e : atEventSdk)
    if (e.name == "rewarded_watched") watched.push_back(e);
  // Index 6 is the seventh event, so the running total and the type text must both say 7.
  EXPECT_EQ(watched[6].fields.at("total_rewarded_watched"), "7");
  EXPECT_EQ(watched[6].fields.at("type"), "shop_7");
  EXPECT_EQ(Named(atEventSdk, "interstitial_watched").fields.at("total_interstitial_watched"), "1");

  // Written out, then read by a fresh store over the same data folder.
  persistence->Save(true);
  auto database2 = std::make_unique<DatabaseService>();
  auto persistence2 = std::make_unique<CorePersistenceService>(database2.get());
  // No analytics is passed, as this object is asked only for its totals and sends nothing.
  AdsAnalytics again(persistence2.get(), nullptr);
  EXPECT_EQ(again.GetTotalRewardedWatched(), 40);
  EXPECT_EQ(again.GetTotalInterstitialWatched(), 1);
}

// The count stays at 1 for both reports. The first record already has an entry under "1" and keeps
// 0.5, while the last record has no keys and takes both amounts.
TEST_F(Records, ARevenueReportedTwiceForOneCountKeepsTheFirstWithOneErrorLine) {
  AdsAnalytics counters(persistence.get(), analytics.get());
  AdsAnalyzer analyzer(persistence.get(), analytics.get(), &counters);
  counters.SendInterstitialWatchedEvent("level");
  analyzer.OnInterstitialAdRevenuePaidEvent("unit", 0.5);
  analyzer.OnInterstitialAdRevenuePaidEvent("unit", 0.75);
  EXPECT_EQ(analyzer.GetFirstInterstitialAdRevenuePaidInfo(), (AdsAnalyzer::FirstRecord{{"1", 0.5}}));
  EXPECT_EQ(analyzer.GetLastInterstitialAdRevenuePaidInfo(), (AdsAnalyzer::LastRecord{0.5, 0.75}));
  size_t errors = 0;
  // The comparison adds 1 for an error line and 0 for any other.
  for (const auto& line : log.lines()) errors += line.severity == engine::LogSeverity::Error;
  EXPECT_EQ(errors, 1u);

  // The 25th advert no longer enters the first record; every one the last five.
  for (int n = 2; n <= 25; ++n) {
    // The count stands at 1 when the loop begins, so each n is also the count it is filed under.
    // Keys 1 to 24 are taken and 25 is left out, while 21 to 25 remain as the latest five.
    counters.SendInterstitialWatchedEvent("level");
    analyzer.OnInterstitialAdRevenuePaidEvent("unit", n);
  }
  EXPECT_EQ(analyzer.GetFirstInterstitialAdRevenuePaidInfo().size(), 24u);
  EXPECT_FALSE(analyzer.GetFirstInterstitialAdRevenuePaidInfo().contains("25"));
  EXPECT_EQ(analyzer.GetLastInterstitialAdRevenuePaidInfo(), (AdsAnalyzer::LastRecord{21, 22, 23, 24, 25}));
}

TEST_F(Records, AStoredRecordThatDoesNotReadStartsEmptyAndIsKeptAside) {
  // An object is stored where a list is expected, next to a valid first record, to show that one
  // bad entry does not spoil the other.
  persistence->SetValue(AdsAnalyzer::LAST_REWARDED_AD_REVENUE_PAID_INFO_KEY, Json{{"not", "a list"}});
  persistence->SetValue(AdsAnalyzer::FIRST_REWARDED_AD_REVENUE_PAID_INFO_KEY, Json{{"1", 0.25}});
  AdsAnalytics counters(persistence.get(), analytics.get());
  AdsAnalyzer analyzer(persistence.get(), analytics.get(), &counters);
  EXPECT_TRUE(analyzer.GetLastRewardedAdRevenuePaidInfo().empty());
  EXPECT_EQ(analyzer.GetFirstRewardedAdRevenuePaidInfo(), (AdsAnalyzer::FirstRecord{{"1", 0.25}})) << "the other reads";
  EXPECT_EQ(log.Count("does not read"), 1u);
  // The unreadable value is moved to a key of its own as text, so the data can still be looked at.
  EXPECT_EQ(persistence->Get(std::string(AdsAnalyzer::LAST_REWARDED_AD_REVENUE_PAID_INFO_KEY) + ".corrupt", ""),
            R"({"not":"a list"})");
}

// Audio adverts have their own keys and event names, so three of them must not set off the
// milestone of the video counters.
TEST_F(Records, AudioAdvertCountersDifferFromTheVideoOnes) {
  {
    AudioAdsAnalytics audio(persistence.get(), analytics.get());
    audio.SendSkippableWatchedEvent("menu");
    for (int n = 1; n <= 3; ++n) audio.SendRewardedWatchedEvent("menu", "1.50", "0.02");
    // The fallback is -1, so reading 0 means the key exists already and has not grown with the
    // three events.
    EXPECT_EQ(persistence->Get(AudioAdsAnalytics::TOTAL_REWARDED_AUDIO_ADS_WATCHED, -1), 0) << "stored on destroy only";
    audio.OnDestroy();
  }
  EXPECT_EQ(persistence->Get(AudioAdsAnalytics::TOTAL_REWARDED_AUDIO_ADS_WATCHED, 0), 3);
  EXPECT_EQ(persistence->Get(AudioAdsAnalytics::TOTAL_SKIPPABLE_AUDIO_ADS_WATCHED, 0), 1);
  Deliver();
  // Standard events reach the attribution SDK as well as the event SDK.
  const LoggedEvent& rewarded = Named(atAttribution, "rewarded_audio_ads_watched");
  EXPECT_EQ(rewarded.fields.at("e_cpm"), "1.50");
  EXPECT_EQ(rewarded.fields.at("e_rev"), "0.02");
  EXPECT_EQ(Named(atEventSdk, "skippable_audio_ad_watched").fields.at("total_skippable_audio_ads_watched"), "1");
  EXPECT_EQ(Count(atAttribution, "rewarded_audio_ads_watched_3"), 1u);
  EXPECT_EQ(Count(atAttribution, "rewarded_watched_3"), 0u);
}

}  // namespace
