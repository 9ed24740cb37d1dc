/*
 * Counts skippable and rewarded audio adverts and reports each one as an analytics event. The
 * totals are loaded from persistence on construction, raised in memory with each advert and
 * written back in OnDestroy. Rewarded adverts additionally go through a milestone step, which
 * skippable ones do not have.
 */
#include "services/ads/ads_service/AudioAdsAnalytics.h"

#include <algorithm>

#include "framework/utils/Dbg.h"
#include "framework/utils/Json.h"
#include "save/persistence/ICorePersistenceService.h"
#include "services/ads/ads_service/AdsAnalytics.h"
#include "services/ads/ads_service/AdsLog.h"
#include "services/ads/analytics/AnalyticsEventType.h"
#include "services/ads/analytics/IAnalyticsService.h"

// Persistence is read at once and may not be null; the analytics service may be null for the
// counting, as the custom events are then skipped.
AudioAdsAnalytics::AudioAdsAnalytics(ICorePersistenceService* persistence, IAnalyticsService* analytics)
    : analyticsService(analytics), corePersistenceService(persistence) {
  totalSkippableAudioAdsWatched = corePersistenceService->Get(TOTAL_SKIPPABLE_AUDIO_ADS_WATCHED, int32_t{0});
  totalRewardedAudioAdsWatched = corePersistenceService->Get(TOTAL_REWARDED_AUDIO_ADS_WATCHED, int32_t{0});
}

void AudioAdsAnalytics::SendSkippableWatchedEvent(const std::string& tag) {
  // Raised before the event is built, so the event includes the present advert: with 4 stored, the
  // next one reports 5. The count goes up even without an analytics service.
  ++totalSkippableAudioAdsWatched;
  Dbg::Log("Send Skippable Audio Ad Watched Event Type: " + tag, kAdsLogColor);
  if (!analyticsService) return;
  Json data = Json::object();
  data[TOTAL_SKIPPABLE_AUDIO_ADS_WATCHED] = totalSkippableAudioAdsWatched;
  data["type"] = tag;
  analyticsService->TrackCustomEvent(SKIPPABLE_AUDIO_AD_WATCHED, data, AnalyticsEventType::Standard);
}

void AudioAdsAnalytics::SendRewardedWatchedEvent(const std::string& tag, const std::string& eCpm,
                                                 const std::string& eRev) {
  ++totalRewardedAudioAdsWatched;
  if (analyticsService) {
    Json data = Json::object();
    data[TOTAL_REWARDED_AUDIO_ADS_WATCHED] = totalRewardedAudioAdsWatched;
    data["type"] = tag;
    data["e_cpm"] = eCpm;
    data["e_rev"] = eRev;
    analyticsService->TrackCustomEvent(REWARDED_AUDIO_ADS_WATCHED, data, AnalyticsEventType::Standard);
  }
  Dbg::Log("Send Rewarded Audio Ad Watched Event Type: " + tag, kAdsLogColor);
  // Picks the overload that takes a count, which sends the milestone and leaves the total alone.
  // It needs the total already raised above.
  SendRewardedWatchedEvent(totalRewardedAudioAdsWatched);
}

void AudioAdsAnalytics::SendRewardedWatchedEvent(int32_t count) {
  SendWatchedMilestone(analyticsService, REWARDED_AUDIO_ADS_WATCHED, count);
}

// The one place where the totals are written; without this call the adverts counted since
// construction are lost. Persistence still has to be alive here.
void AudioAdsAnalytics::OnDestroy() {
  corePersistenceService->Set(TOTAL_SKIPPABLE_AUDIO_ADS_WATCHED, totalSkippableAudioAdsWatched);
  corePersistenceService->Set(TOTAL_REWARDED_AUDIO_ADS_WATCHED, totalRewardedAudioAdsWatched);
}
