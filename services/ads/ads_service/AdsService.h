#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/services/AbstractService.h"
#include "services/ads/ads_service/IAdsService.h"

class AdsAnalytics;
class AdsAnalyzer;
class IAnalyticsService;
class ICorePersistenceService;
class IGdprService;

// The ads service: shows adverts through the mediation adapter, keeps the
// removed-adverts flag, counts what was shown and records the revenue paid.
// With the player's consent stored it reports itself initialised at once;
// without, once the SDK has started.
class AdsService final : public AbstractService, public IAdsService {
 public:
  static constexpr const char* DISABLE_ADS_KEY = "disable_ads";

  AdsService(IMediationAdapter* mediationAdapter, ICorePersistenceService* corePersistence,
             IAnalyticsService* analyticsService, IGdprService* gdprService);
  ~AdsService() override;

  void OnInit() override;
  void OnDestroy() override;

  IMediationAdapter* GetMediation() override { return mediationAdapter; }
  AdsSettings* GetSettings() override { return nullptr; }
  // Removes adverts for good, whatever `val`; `val` only decides whether the
  // adapter is told now (it is told at every start anyway).
  void RemoveAds(bool val) override;
  bool IsAdsRemoved() override { return isAdsDisabled; }
  void ShowBanner() override;
  void HideBanner() override;
  bool IsInterstitialAvailable() override;
  void ShowInterstitial(std::function<void()> onCompleted, const std::string& tag) override;
  bool IsRewardedVideoAvailable() override;
  void ShowRewardedVideo(std::function<void(bool)> onCompleted, const std::string& tag) override;
  const std::map<std::string, double>& GetFirstInterstitialAdRevenuePaidInfo() override;
  const std::deque<double>& GetLastInterstitialAdRevenuePaidInfo() override;
  const std::map<std::string, double>& GetFirstRewardedAdRevenuePaidInfo() override;
  const std::deque<double>& GetLastRewardedAdRevenuePaidInfo() override;

  AdsAnalytics& analytics() { return *adsAnalytics; }
  bool IsBannerShown() const { return bannerShown; }

 private:
  void OnSdkInitialized(const std::string& name);

  bool bannerShown = false;
  IMediationAdapter* mediationAdapter;
  ICorePersistenceService* corePersistenceService;
  IGdprService* gdprService;
  std::unique_ptr<AdsAnalytics> adsAnalytics;
  std::unique_ptr<AdsAnalyzer> adsAnalyzer;
  bool isAdsDisabled = false;
  std::vector<int> tokens;
};
