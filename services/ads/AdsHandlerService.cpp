#include "services/ads/AdsHandlerService.h"

#include <utility>

#include "services/ads/ads_service/IAdsService.h"

AdsHandlerService::AdsHandlerService(IAdsService* ads, TutorialService* tutorial)
    : adsService(ads), tutorialService(tutorial) {}

void AdsHandlerService::OnInit() { Status = ServiceStatus::INITIALIZED; }

void AdsHandlerService::OnDestroy() { Status = ServiceStatus::DESTROYED; }

void AdsHandlerService::SetAdsStatus() {
  interstitialEnabled = true;
  bannerEnabled = false;
  // A real-money purchase among the player's products turns interstitials
  // off for good here, once the shop keeps purchased products.
  UpdateBannerStatus();
}

void AdsHandlerService::UpdateBannerStatus(bool show) {
  (void)show;
  adsService->HideBanner();
}

bool AdsHandlerService::IsRewardedVideoAvailable() {
  return adsService != nullptr && adsService->IsRewardedVideoAvailable();
}

void AdsHandlerService::ShowRewarded(std::function<void(bool)> onCompleted, const std::string& type) {
  if (adsService == nullptr) {
    if (onCompleted) onCompleted(false);
    return;
  }
  adsService->ShowRewardedVideo(std::move(onCompleted), type);
}
