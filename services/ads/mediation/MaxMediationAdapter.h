#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/MediationClient.h"
#include "platform/engine/Routine.h"
#include "services/ads/mediation/IMediationAdapter.h"

class AdsSettings;
class BannerAd;
class IAnalyticsService;
class ICorePersistenceService;
class IMonoService;
class InterstitialAd;
class MaxAnalytics;
class RewardedVideoAd;

// The adapter of the mediation SDK. It starts the SDK with the settings'
// key and unit ids, makes one unit of each kind once the SDK has started,
// keeps asking for adverts, and relays the SDK's callbacks as the
// contract's events. The consent handed to the SDK is the player's stored
// decision, read again before every load and show.
class MaxMediationAdapter final : public IMediationAdapter {
 public:
  MaxMediationAdapter(ICorePersistenceService* corePersistence, IAnalyticsService* analyticsService,
                      IMonoService* monoService, ads::MediationClient* sdk);
  ~MaxMediationAdapter() override;

  void Initialize() override;
  bool IsSdkInitialized() override;
  void SetConsent(bool consent) override;
  bool IsBannerAvailable() override;
  void ShowBanner() override;
  void HideBanner() override;
  bool IsInterstitialAvailable() override;
  void ShowInterstitial(std::function<void()> onCompleted) override;
  bool IsRewardedVideoAvailable() override;
  void ShowRewardedVideo(std::function<void(bool)> onCompleted) override;
  void DisableAds() override;
  void RegisterEvents() override;
  void OnReset() override;
  bool CanStartSdk() override { return settings != nullptr && sdk != nullptr; }

  // The units, null until made; for the game's own checks and tests.
  BannerAd* banner() const { return bannerAd.get(); }
  InterstitialAd* interstitial() const { return interstitialAd.get(); }
  RewardedVideoAd* rewarded() const { return rewardedVideoAd.get(); }
  MaxAnalytics* analytics() const { return maxAnalytics.get(); }
  ads::MediationClient* client() const { return sdk; }

 private:
  void OnSdkInitialized(const ads::SdkConfiguration& configuration);
  void SyncConsent();
  void StartTasks();
  // Each routine holds `alive`, and ends once the adapter is gone.
  engine::Routine CreateUnits(std::shared_ptr<bool> alive);
  engine::Routine RequestLoop(std::shared_ptr<bool> alive);
  engine::Routine UnsubscribeStartLater(std::shared_ptr<bool> alive);

  std::unique_ptr<BannerAd> bannerAd;
  std::unique_ptr<InterstitialAd> interstitialAd;
  std::unique_ptr<RewardedVideoAd> rewardedVideoAd;
  std::string bannerAdUnit;
  std::string interstitialAdUnit;
  std::string rewardedVideoAdUnit;
  IMonoService* monoService;
  IAnalyticsService* analyticsService;
  ICorePersistenceService* corePersistence;
  std::unique_ptr<AdsSettings> settings;  // null when the asset is missing
  bool isSdkInitialized = false;
  std::unique_ptr<MaxAnalytics> maxAnalytics;
  ads::MediationClient* sdk;
  int startToken = 0;
  int tasksToken = 0;
  std::vector<std::function<void()>> relays;  // each removes one relay
  std::string failureLine;                    // the last failed load's log line
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
