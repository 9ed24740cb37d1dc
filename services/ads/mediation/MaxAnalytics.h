#pragma once

#include <string>
#include <vector>

#include "framework/utils/Json.h"
#include "platform/ads/MediationClient.h"

class IAnalyticsService;
class ICorePersistenceService;

// The revenue the mediation SDK reports: a running total per format in the
// core persistence, one "ad_impression" event and one attribution revenue
// record for every paid impression.
class MaxAnalytics {
 public:
  static constexpr const char* TOTAL_REWARDED_REV = "t_rew_rev";
  static constexpr const char* TOTAL_INTERSTITIAL_REV = "t_int_rev";
  static constexpr const char* TOTAL_BANNER_REV = "t_ban_rev";
  static constexpr const char* TOTAL_MREC_REV = "t_mrec_rev";
  static constexpr const char* Currency = "USD";
  // The "ad_impression" fields of a paid impression, in their order.
  static Json ImpressionPayload(const ads::ImpressionInfo& impression);

  MaxAnalytics(ICorePersistenceService* corePersistence, IAnalyticsService* analyticsService,
               ads::MediationClient* sdk);
  ~MaxAnalytics();
  MaxAnalytics(const MaxAnalytics&) = delete;
  MaxAnalytics& operator=(const MaxAnalytics&) = delete;

  void OnInterstitialRevenuePaid(const std::string& unit, const ads::ImpressionInfo& impression);
  void OnRewardedRevenuePaid(const std::string& unit, const ads::ImpressionInfo& impression);
  void OnBannerRevenuePaid(const std::string& unit, const ads::ImpressionInfo& impression);
  void OnMrecRevenuePaid(const std::string& unit, const ads::ImpressionInfo& impression);
  void SendAnalyticsEvent(const ads::ImpressionInfo& impression);
  void SendMMPAdRevenueEvent(const ads::ImpressionInfo& impression);
  // Unsubscribes the four handlers.
  void OnReset();

 private:
  double AddToTotal(const char* key, double revenue);

  IAnalyticsService* analyticsService;
  ICorePersistenceService* corePersistence;
  ads::MediationClient* sdk;
  std::vector<int> tokens;
};
