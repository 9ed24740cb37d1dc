#pragma once

#include <functional>
#include <string>

#include "framework/services/AbstractService.h"
#include "framework/utils/Event.h"

class IAdsService;
class TutorialService;

// The game's advert policy over the ads service: forced interstitials until
// the player buys with real money, banners always hidden, and a daily number
// of adverts that pay a plant upgrade. The interstitial timer and its tooltip
// come with the advert policy feature.
// What a banner-status change reports.
struct BannerStatusChangedEventArgs {
  bool IsBannerEnabled = false;
};

class AdsHandlerService final : public AbstractService {
 public:
  AdsHandlerService(IAdsService* adsService, TutorialService* tutorialService);

  void OnInit() override;
  void OnDestroy() override;

  // Re-applies the purchase rule: interstitials on, banners off, and
  // interstitials off for good once the player bought any store product;
  // then the banner hidden.
  void SetAdsStatus();
  // Interstitials may show: enabled and the player's progress is there. The
  // first day of adverts is the install day, and a running tutorial does not
  // hold them back, until the advert configuration and the tutorial's flows
  // come.
  bool CanShowInterstitial() const;
  // Drops an interstitial waiting to show. The interstitial timer comes with
  // the advert policy, so none is ever pending yet.
  void CancelPendingInterstitial() {}
  // Hides the banner, whatever the argument.
  void UpdateBannerStatus(bool show = false);
  bool IsBannerEnabled() const { return false; }
  // Raised when a banner shows or hides; banners never show, so never raised.
  Event<AdsHandlerService*, BannerStatusChangedEventArgs> BannerStatusChanged;
  bool IsInterstitialEnabled() const { return interstitialEnabled; }
  bool IsRewardedVideoAvailable();
  // Plays a rewarded advert of the placement `type`; `onCompleted` hears
  // whether it was watched to the end, also when none could play.
  void ShowRewarded(std::function<void(bool)> onCompleted, const std::string& type);
  // Whether an advert may pay a plant upgrade now: never on the main island
  // before the fifth map step, else while today's adverts are fewer than the
  // configured number. The first check of a new universal day starts the
  // day's count again.
  bool CanShowUpgradePlantAds();
  // Counts one watched plant-upgrade advert for today.
  void WatchedUpgradePlantAds();

 private:
  bool interstitialEnabled = false;
  bool bannerEnabled = false;
  IAdsService* adsService;
  TutorialService* tutorialService;
};
