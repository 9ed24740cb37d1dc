/*
 * Keeps two running totals of watched adverts in memory, loaded from the core persistence at
 * construction. Each send by tag raises its total by one, saves it at once and then reports it
 * when there is an analytics service. Rewarded adverts also pass their new total to the milestone
 * check. The persistence is used without a null check and must outlive this object.
 */
#include "services/ads/ads_service/AdsAnalytics.h"

#include <algorithm>

#include "framework/utils/Dbg.h"
#include "framework/utils/Json.h"
#include "save/persistence/ICorePersistenceService.h"
#include "services/ads/ads_service/AdsLog.h"
#include "services/ads/analytics/AnalyticsEventType.h"
#include "services/ads/analytics/IAnalyticsService.h"

AdsAnalytics::AdsAnalytics(ICorePersistenceService* persistence, IAnalyticsService* analytics)
    : analyticsService(analytics), corePersistenceService(persistence) {
  // A player with nothing stored starts at 0.
  totalInterstitialWatched = corePersistenceService->Get(TOTAL_INTERSTITIAL_WATCHED, int32_t{0});
  totalRewardedWatched = corePersistenceService->Get(TOTAL_REWARDED_WATCHED, int32_t{0});
}

int32_t AdsAnalytics::GetTotalInterstitialWatched() {
  // The stored value is read only for the log, whose text is built only while logging is on; the
  // answer comes from memory.
  if (Dbg::isLoggable)
    Dbg::LogAsync("Total interstitial watched: stored " +
                      std::to_string(corePersistenceService->Get(TOTAL_INTERSTITIAL_WATCHED, int32_t{0})) + ", now " +
                      std::to_string(totalInterstitialWatched),
                  kAdsLogColor);
  return totalInterstitialWatched;
}

int32_t AdsAnalytics::GetTotalRewardedWatched() {
  if (Dbg::isLoggable)
    Dbg::LogAsync("Total rewarded watched: stored " +
                      std::to_string(corePersistenceService->Get(TOTAL_REWARDED_WATCHED, int32_t{0})) + ", now " +
                      std::to_string(totalRewardedWatched),
                  kAdsLogColor);
  return totalRewardedWatched;
}

void AdsAnalytics::SendInterstitialWatchedEvent(const std::string& tag) {
  ++totalInterstitialWatched;
  corePersistenceService->Set(TOTAL_INTERSTITIAL_WATCHED, totalInterstitialWatched);
  Dbg::Log("Send Interstitial Watched Event Type: " + tag, kAdsLogColor);
  // The total is already raised and saved here, so counting works without analytics.
  if (!analyticsService) return;
  Json data = Json::object();
  data[TOTAL_INTERSTITIAL_WATCHED] = totalInterstitialWatched;
  data["type"] = tag;
  analyticsService->TrackCustomEvent(INTERSTITIAL_WATCHED, data, AnalyticsEventType::Framework);
}

void AdsAnalytics::SendRewardedWatchedEvent(const std::string& tag) {
  ++totalRewardedWatched;
  corePersistenceService->Set(TOTAL_REWARDED_WATCHED, totalRewardedWatched);
  if (analyticsService) {
    Json data = Json::object();
    data[TOTAL_REWARDED_WATCHED] = totalRewardedWatched;
    data["type"] = tag;
    analyticsService->TrackCustomEvent(REWARDED_WATCHED, data, AnalyticsEventType::Framework);
  }
  Dbg::Log("Send Rewarded Watched Event Type: " + tag, kAdsLogColor);
  // The integer argument selects the overload that checks milestones, so this is not a recursive
  // call.
  SendRewardedWatchedEvent(totalRewardedWatched);
}

void SendWatchedMilestone(IAnalyticsService* analytics, const std::string& prefix, int32_t count) {
  const auto& milestones = AdsAnalytics::REWARDED_WATCHED_EVENT_LIST;
  // Only an exact match sends: count 10 with the prefix "rewarded_watched" gives
  // "rewarded_watched_10", and 11 gives nothing. Totals grow by one, so none is stepped over.
  if (analytics && std::find(milestones.begin(), milestones.end(), count) != milestones.end())
    analytics->TrackMMPEvent(prefix + "_" + std::to_string(count));
}

void AdsAnalytics::SendRewardedWatchedEvent(int32_t count) {
  SendWatchedMilestone(analyticsService, REWARDED_WATCHED, count);
}

void AdsAnalytics::OnDestroy() {
  corePersistenceService->Set(TOTAL_INTERSTITIAL_WATCHED, totalInterstitialWatched);
  corePersistenceService->Set(TOTAL_REWARDED_WATCHED, totalRewardedWatched);
}
