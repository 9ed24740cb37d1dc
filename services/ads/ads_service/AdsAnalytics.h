#pragma once

#include <array>
#include <cstdint>
#include <string>

class IAnalyticsService;
class ICorePersistenceService;

// Sends the attribution SDK's milestone event `prefix` + "_" + count when the
// count is one of 3, 5, 7, 10, 15, 20, 25, 30 and 50.
void SendWatchedMilestone(IAnalyticsService* analytics, const std::string& prefix, int32_t count);

// The watched-advert counters: counted when an advert is handed to the
// adapter, kept in the core persistence, reported to analytics, with
// milestone events for the attribution SDK.
class AdsAnalytics {
 public:
  static constexpr const char* TOTAL_INTERSTITIAL_WATCHED = "total_interstitial_watched";
  static constexpr const char* INTERSTITIAL_WATCHED = "interstitial_watched";
  static constexpr const char* TOTAL_REWARDED_WATCHED = "total_rewarded_watched";
  static constexpr const char* REWARDED_WATCHED = "rewarded_watched";
  static constexpr std::array<int32_t, 9> REWARDED_WATCHED_EVENT_LIST = {3, 5, 7, 10, 15, 20, 25, 30, 50};

  AdsAnalytics(ICorePersistenceService* corePersistence, IAnalyticsService* analyticsService);

  int32_t GetTotalInterstitialWatched();
  int32_t GetTotalRewardedWatched();
  void SendInterstitialWatchedEvent(const std::string& tag);
  void SendRewardedWatchedEvent(const std::string& tag);
  // The milestone event of this count, when it is one.
  void SendRewardedWatchedEvent(int32_t count);
  void OnDestroy();

 private:
  int32_t totalInterstitialWatched = 0;
  int32_t totalRewardedWatched = 0;
  IAnalyticsService* analyticsService;
  ICorePersistenceService* corePersistenceService;
};
