#pragma once

#include "framework/services/AbstractService.h"
#include "services/ads/ads_service/IAdsService.h"

class IAnalyticsService;
class ICorePersistenceService;
class IGdprService;

// The ads service. It reports itself initialised at once; waiting for the
// SDK when consent is missing, the watched-advert counters and the revenue
// records come with the mediation stand-in.
class AdsService final : public AbstractService, public IAdsService {
 public:
  AdsService(IMediationAdapter* mediationAdapter, ICorePersistenceService* corePersistence,
             IAnalyticsService* analyticsService, IGdprService* gdprService);

  void OnInit() override;
  void OnDestroy() override;

  IMediationAdapter* GetMediation() override { return mediationAdapter; }
  AdsSettings* GetSettings() override { return nullptr; }
  // Stores "disable_ads" and stops forced adverts when `val` is true.
  void RemoveAds(bool val) override;
  bool IsAdsRemoved() override { return isAdsDisabled; }
  void ShowBanner() override;
  void HideBanner() override;
  bool IsInterstitialAvailable() override;
  void ShowInterstitial(std::function<void()> onCompleted, const std::string& tag) override;
  bool IsRewardedVideoAvailable() override;
  void ShowRewardedVideo(std::function<void(bool)> onCompleted, const std::string& tag) override;

 private:
  IMediationAdapter* mediationAdapter;
  ICorePersistenceService* corePersistenceService;
  IAnalyticsService* analyticsService;
  IGdprService* gdprService;
  bool isAdsDisabled = false;
};
