#include "services/ads/ads_service/AdsService.h"

#include "framework/utils/Dbg.h"
#include "save/persistence/ICorePersistenceService.h"
#include "services/ads/mediation/IMediationAdapter.h"

namespace {
constexpr const char* kDisableAds = "disable_ads";
}  // namespace

AdsService::AdsService(IMediationAdapter* adapter, ICorePersistenceService* persistence, IAnalyticsService* analytics,
                       IGdprService* gdpr)
    : mediationAdapter(adapter), corePersistenceService(persistence), analyticsService(analytics), gdprService(gdpr) {
  isAdsDisabled = corePersistenceService->Get(kDisableAds, false);
}

void AdsService::OnInit() {
  mediationAdapter->Initialize();
  Status = ServiceStatus::INITIALIZED;
}

void AdsService::OnDestroy() { Status = ServiceStatus::DESTROYED; }

void AdsService::RemoveAds(bool val) {
  isAdsDisabled = val;
  corePersistenceService->Set(kDisableAds, val);
  if (val) mediationAdapter->DisableAds();
}

void AdsService::ShowBanner() { mediationAdapter->ShowBanner(); }

void AdsService::HideBanner() { mediationAdapter->HideBanner(); }

bool AdsService::IsInterstitialAvailable() { return mediationAdapter->IsInterstitialAvailable(); }

void AdsService::ShowInterstitial(std::function<void()> onCompleted, const std::string& tag) {
  (void)tag;
  if (isAdsDisabled) {
    Dbg::Log("Ads are disabled can not show interstitial");
  } else if (!mediationAdapter->IsInterstitialAvailable()) {
    Dbg::Log("Interstitial ad is not loaded yet.");
  } else {
    mediationAdapter->ShowInterstitial(std::move(onCompleted));
    return;
  }
  if (onCompleted) onCompleted();
}

bool AdsService::IsRewardedVideoAvailable() { return mediationAdapter->IsRewardedVideoAvailable(); }

void AdsService::ShowRewardedVideo(std::function<void(bool)> onCompleted, const std::string& tag) {
  (void)tag;
  if (!mediationAdapter->IsRewardedVideoAvailable()) {
    Dbg::Log("Rewarded video ad is not loaded yet.");
    if (onCompleted) onCompleted(false);
    return;
  }
  mediationAdapter->ShowRewardedVideo(std::move(onCompleted));
}
