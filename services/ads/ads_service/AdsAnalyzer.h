/*
 * Holds four in-memory revenue records, a first and a last one for each of interstitial and
 * rewarded adverts, and hands them out by const reference. Revenue events enter through one public
 * method per kind, while the private OnRevenuePaid takes the kind as a parameter. The service that
 * builds it forwards the adapter's revenue events here and calls OnDestroy when it shuts down.
 */
#pragma once

#include <deque>
#include <map>
#include <string>

class AdsAnalytics;
class IAnalyticsService;
class ICorePersistenceService;

// The revenue paid for the first adverts and for the latest ones, per kind,
// kept in the core persistence.
class AdsAnalyzer {
 public:
  using FirstRecord = std::map<std::string, double>;  // advert number, from 1, to its revenue
  using LastRecord = std::deque<double>;              // oldest first

  static constexpr int NUMBER_OF_FIRST_INTERSTITIAL_AD_REVENUE_PAID_STORED = 25;
  static constexpr int NUMBER_OF_LAST_INTERSTITIAL_AD_REVENUE_PAID_STORED = 5;
  static constexpr int NUMBER_OF_FIRST_REWARDED_AD_REVENUE_PAID_STORED = 25;
  static constexpr int NUMBER_OF_LAST_REWARDED_AD_REVENUE_PAID_STORED = 5;
  static constexpr const char* FIRST_INTERSTITIAL_AD_REVENUE_PAID_INFO_KEY = "first_interstitial_ad_revenue_paid_info";
  static constexpr const char* LAST_INTERSTITIAL_AD_REVENUE_PAID_INFO_KEY = "last_interstitial_ad_revenue_paid_info";
  static constexpr const char* FIRST_REWARDED_AD_REVENUE_PAID_INFO_KEY = "first_rewarded_ad_revenue_paid_info";
  static constexpr const char* LAST_REWARDED_AD_REVENUE_PAID_INFO_KEY = "last_rewarded_ad_revenue_paid_info";

  AdsAnalyzer(ICorePersistenceService* corePersistence, IAnalyticsService* analyticsService,
              AdsAnalytics* adsAnalytics);

  void OnInterstitialAdRevenuePaidEvent(const std::string& unit, double revenue);
  void OnRewardedAdRevenuePaidEvent(const std::string& unit, double revenue);
  // The getters give out the member itself, not a copy, so a reference is valid just as long as
  // the analyzer lives. The keys of the first record are text and sort as text: "10" comes before
  // "2".
  const FirstRecord& GetFirstInterstitialAdRevenuePaidInfo() const { return firstInterstitialAdRevenuePaidInfo; }
  const LastRecord& GetLastInterstitialAdRevenuePaidInfo() const { return lastInterstitialAdRevenuePaidInfo; }
  const FirstRecord& GetFirstRewardedAdRevenuePaidInfo() const { return firstRewardedAdRevenuePaidInfo; }
  const LastRecord& GetLastRewardedAdRevenuePaidInfo() const { return lastRewardedAdRevenuePaidInfo; }
  void OnDestroy();

 private:
  struct Kind;
  void OnRevenuePaid(const Kind& kind, double revenue);
  void Store();

  FirstRecord firstInterstitialAdRevenuePaidInfo;
  LastRecord lastInterstitialAdRevenuePaidInfo;
  FirstRecord firstRewardedAdRevenuePaidInfo;
  LastRecord lastRewardedAdRevenuePaidInfo;
  // None of the three pointers is owned. AdsService passes its own AdsAnalytics here, so that
  // object has to outlive the analyzer.
  ICorePersistenceService* corePersistenceService;
  IAnalyticsService* analyticsService;
  AdsAnalytics* adsAnalytics;
};
