#pragma once

#include <cstdint>
#include <functional>
#include <string>

class IAnalyticsService;
class ICorePersistenceService;

// The contract of an audio-advert service. Nothing in the game implements it.
class IAudioAdsService {
 public:
  virtual ~IAudioAdsService() = default;
  virtual bool IsAudioAdsAvailable() = 0;
  virtual void PlayAd(std::function<void(bool)> onCompleted, const std::string& tag) = 0;
  virtual bool IsAdPlaying() = 0;
  virtual void StopAd() = 0;
  virtual void OnDestroy() = 0;
};

// The counters of audio adverts, as AdsAnalytics keeps them for video ones,
// except that the counters are stored only on destroy and the events are
// Standard. Nothing in the game builds it.
class AudioAdsAnalytics {
 public:
  static constexpr const char* TOTAL_SKIPPABLE_AUDIO_ADS_WATCHED = "total_skippable_audio_ads_watched";
  static constexpr const char* SKIPPABLE_AUDIO_AD_WATCHED = "skippable_audio_ad_watched";
  static constexpr const char* TOTAL_REWARDED_AUDIO_ADS_WATCHED = "total_rewarded_audio_ads_watched";
  static constexpr const char* REWARDED_AUDIO_ADS_WATCHED = "rewarded_audio_ads_watched";

  AudioAdsAnalytics(ICorePersistenceService* corePersistence, IAnalyticsService* analyticsService);

  int32_t GetTotalSkippableWatched() const { return totalSkippableAudioAdsWatched; }
  int32_t GetTotalRewardedWatched() const { return totalRewardedAudioAdsWatched; }
  void SendSkippableWatchedEvent(const std::string& tag);
  void SendRewardedWatchedEvent(const std::string& tag, const std::string& eCpm, const std::string& eRev);
  void SendRewardedWatchedEvent(int32_t count);
  void OnDestroy();

 private:
  int32_t totalSkippableAudioAdsWatched = 0;
  int32_t totalRewardedAudioAdsWatched = 0;
  IAnalyticsService* analyticsService;
  ICorePersistenceService* corePersistenceService;
};
