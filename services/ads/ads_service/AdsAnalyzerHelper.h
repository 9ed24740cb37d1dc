#pragma once

// Developer-console commands that print the advert revenue records and the
// watched counts, each line to the console and to the debug log.
class AdsAnalyzerHelper {
 public:
  // "get_first_interstitial_ad_revenue_paid_info": "{number}. {revenue}" per advert.
  static void GetFirstInterstitialAdRevenuePaidInfoConsoleTest();
  // "get_last_interstitial_ad_revenue_paid_info": "{position}. {revenue}", oldest first.
  static void GetLastInterstitialAdRevenuePaidInfoConsoleTest();
  // "get_first_rewarded_ad_revenue_paid_info"
  static void GetFirstRewardedAdRevenuePaidInfoConsoleTest();
  // "get_last_rewarded_ad_revenue_paid_info"
  static void GetLastRewardedAdRevenuePaidInfoConsoleTest();
  // "get_total_interstitial_watched"
  static void GetTotalInterstitialWatchedConsoleTest();
  // "get_total_rewarded_watched"
  static void GetTotalRewardedWatchedConsoleTest();
};
