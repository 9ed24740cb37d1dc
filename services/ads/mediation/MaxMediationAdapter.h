#pragma once

#include <memory>

#include "services/ads/mediation/IMediationAdapter.h"

class AdsSettings;
class IAnalyticsService;
class ICorePersistenceService;
class MonoService;

// The adapter of the mediation SDK. Until the mediation stand-in exists no
// advert is ever loaded: nothing is available and a show completes at once
// without a reward.
class MaxMediationAdapter final : public IMediationAdapter {
 public:
  MaxMediationAdapter(ICorePersistenceService* corePersistence, IAnalyticsService* analyticsService,
                      MonoService* monoService);
  ~MaxMediationAdapter() override;

  void Initialize() override {}
  bool IsSdkInitialized() override { return false; }
  void SetConsent(bool) override {}
  bool IsBannerAvailable() override { return false; }
  void ShowBanner() override {}
  void HideBanner() override {}
  bool IsInterstitialAvailable() override { return false; }
  void ShowInterstitial(std::function<void()> onCompleted) override;
  bool IsRewardedVideoAvailable() override { return false; }
  void ShowRewardedVideo(std::function<void(bool)> onCompleted) override;
  void DisableAds() override {}
  void RegisterEvents() override {}
  void OnReset() override {}

 private:
  MonoService* monoService;
  IAnalyticsService* analyticsService;
  ICorePersistenceService* corePersistence;
  std::unique_ptr<AdsSettings> settings;  // null when the asset is missing
};
