/*
 * Forwards each paid ad impression from the mediation client to two analytics targets under the
 * same event name. OnInit subscribes one handler to four revenue events and keeps the tokens, and
 * OnDestroy uses them to unsubscribe. The client and both targets may be null, which switches off
 * just the part that needs them.
 */
#include "services/ads/AdRevenueEventHandlerService.h"

#include <string>

#include "framework/utils/Json.h"
#include "platform/ads/MediationClient.h"
#include "platform/cloud/Analytics.h"
#include "services/ads/analytics/AnalyticsEventType.h"
#include "services/ads/analytics/IAnalyticsService.h"
#include "services/ads/mediation/MaxAnalytics.h"

AdRevenueEventHandlerService::AdRevenueEventHandlerService(IAnalyticsService* analytics, ads::MediationClient* client,
                                                           cloud::Analytics* cloud)
    : analyticsService(analytics), sdk(client), cloudAnalytics(cloud) {}

void AdRevenueEventHandlerService::OnInit() {
  Status = ServiceStatus::INITIALIZED;
  if (sdk == nullptr) return;
  // One handler serves all four formats, since the impression itself carries the ad format. It
  // captures this, so it has to be removed before the object goes away.
  auto handler = [this](const std::string&, const ads::ImpressionInfo& impression) {
    OnAdRevenuePaidEvent(impression);
  };
  // The order matters: OnDestroy removes by index, so token 0 belongs to interstitial, 1 to
  // rewarded, 2 to banner and 3 to MREC.
  tokens = {sdk->InterstitialRevenuePaid.Add(handler), sdk->RewardedRevenuePaid.Add(handler),
            sdk->BannerRevenuePaid.Add(handler), sdk->MrecRevenuePaid.Add(handler)};
}

void AdRevenueEventHandlerService::OnDestroy() {
  // The list is empty before OnInit and after an earlier OnDestroy, so the size check prevents
  // indexing into it then.
  if (sdk != nullptr && tokens.size() == 4) {
    sdk->InterstitialRevenuePaid.Remove(tokens[0]);
    sdk->RewardedRevenuePaid.Remove(tokens[1]);
    sdk->BannerRevenuePaid.Remove(tokens[2]);
    sdk->MrecRevenuePaid.Remove(tokens[3]);
  }
  tokens.clear();
  Status = ServiceStatus::DESTROYED;
}

void AdRevenueEventHandlerService::OnAdRevenuePaidEvent(const ads::ImpressionInfo& impression) {
  SendFirebaseEvent(impression);
  SendAnalyticsEvent(impression);
}

void AdRevenueEventHandlerService::SendFirebaseEvent(const ads::ImpressionInfo& impression) {
  // Each sender checks its own target, so a missing one does not stop the other.
  if (cloudAnalytics == nullptr) return;
  cloudAnalytics->LogEvent(kEventName, {{"ad_platform", std::string(ads::MediationClient::kPlatformName)},
                                        {"ad_source", impression.networkName},
                                        {"ad_unit_name", impression.adUnitIdentifier},
                                        {"ad_format", impression.adFormat},
                                        {"value", impression.revenue},
                                        {"currency", std::string(kCurrency)}});
}

void AdRevenueEventHandlerService::SendAnalyticsEvent(const ads::ImpressionInfo& impression) {
  if (analyticsService == nullptr) return;
  // Here the payload is built by MaxAnalytics, while the cloud event above lists its parameters
  // itself; a new field has to be added in both places.
  analyticsService->TrackCustomEvent(kEventName, MaxAnalytics::ImpressionPayload(impression),
                                     AnalyticsEventType::Standard);
}
