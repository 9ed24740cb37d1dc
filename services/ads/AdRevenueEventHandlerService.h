#pragma once

#include <vector>

#include "framework/services/AbstractService.h"

class IAnalyticsService;
namespace ads {
class MediationClient;
struct ImpressionInfo;
}  // namespace ads
namespace cloud {
class Analytics;
}

// Reports every paid advert impression twice more: through the game's
// analytics routing, for the attribution and event SDKs, and to the cloud's
// own analytics. Banner and medium-rectangle impressions count as much as
// full-screen ones.
class AdRevenueEventHandlerService final : public AbstractService {
 public:
  static constexpr const char* kEventName = "ad_impression";
  static constexpr const char* kCurrency = "USD";

  // Without the SDK nothing is reported; without the cloud's analytics only
  // the game's routing hears of it.
  explicit AdRevenueEventHandlerService(IAnalyticsService* analyticsService, ads::MediationClient* sdk = nullptr,
                                        cloud::Analytics* cloudAnalytics = nullptr);

  void OnInit() override;
  void OnDestroy() override;

  void OnAdRevenuePaidEvent(const ads::ImpressionInfo& impression);
  void SendFirebaseEvent(const ads::ImpressionInfo& impression);
  void SendAnalyticsEvent(const ads::ImpressionInfo& impression);

 private:
  IAnalyticsService* analyticsService;
  ads::MediationClient* sdk;
  cloud::Analytics* cloudAnalytics;
  std::vector<int> tokens;
};
