#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/services/AbstractService.h"
#include "framework/utils/Event.h"
#include "platform/engine/Math.h"

class IAdsService;
class IMonoService;
class ITutorialService;
class IUserService;
class InterstitialTooltipData;

// What a banner-status change reports.
struct BannerStatusChangedEventArgs {
  bool IsBannerEnabled = false;
};

// The game's advert policy over the ads service: a forced interstitial every
// few minutes from a given day after install, announced by a countdown that
// shows what watching pays and held back while a booster, a mini-game or a
// world that forbids it is on; forced adverts stop for good once the player
// buys with real money; banners stay hidden; and a daily number of adverts
// may pay a plant upgrade.
class AdsHandlerService final : public AbstractService {
 public:
  static constexpr float kCountdownSeconds = 5;
  static constexpr const char* kRewardSource = "interstitial";

  AdsHandlerService(IAdsService* adsService, ITutorialService* tutorialService, IUserService* userService = nullptr,
                    IMonoService* monoService = nullptr);
  ~AdsHandlerService() override;

  void OnInit() override;
  void OnDestroy() override;

  // Re-applies the purchase rule: interstitials on, banners off, and
  // interstitials off for good once the player owns any real-money product;
  // then the banner hidden.
  void SetAdsStatus();
  // Forced interstitials may run: enabled, no tutorial flow running, the
  // player's progress loaded, and at least `startDay` whole days since install.
  bool CanShowInterstitial() const;
  // Takes a running countdown back and makes the interstitial due at once,
  // to be announced at the first frame nothing blocks it; else nothing.
  void CancelInterstitial();
  // Hides the banner, whatever the argument.
  void UpdateBannerStatus(bool show = false);
  bool IsBannerEnabled() const { return false; }
  // Raised when a banner shows or hides; banners never show, so never raised.
  Event<AdsHandlerService*, BannerStatusChangedEventArgs> BannerStatusChanged;
  bool IsInterstitialEnabled() const { return interstitialEnabled; }
  bool IsRewardedVideoAvailable();
  // Plays a rewarded advert of the placement `type`; `onCompleted` hears
  // whether it was watched to the end, also when none could play. Every
  // attempt puts the next interstitial the rewarded cooldown away.
  void ShowRewarded(std::function<void(bool)> onCompleted, const std::string& type);
  // Whether an advert may pay a plant upgrade now: never on the main island
  // before the fifth map step, else while today's adverts are fewer than the
  // configured number. The first check of a new universal day starts the
  // day's count again.
  bool CanShowUpgradePlantAds();
  // Counts one watched plant-upgrade advert for today.
  void WatchedUpgradePlantAds();

  // The developer console's commands, on the game's handler.
  static void TriggerInterstitial();
  static void DisableForcedAdsCheat();

  // An audio advert started or finished: the banner hidden, and on start
  // the next interstitial the rewarded cooldown away.
  void OnAdPlaybackStarted();
  void AdPlaybackCompleted();

  // One frame of the interstitial timer.
  void Update();
  // Whether something on screen holds a due interstitial back.
  static bool IsInterstitialBlocked();
  // Announces the interstitial when one is loaded.
  void ShowInterstitial();
  // The advert closed (or none could play, `shown` false): counts and pays.
  void OnInterstitialCompleted(bool shown);

  float TimeForNextInterstitial() const { return timeForNextInterstitial; }
  bool IsTimerLoaded() const { return isInitialized; }
  const std::shared_ptr<InterstitialTooltipData>& Countdown() const { return tooltipData; }

 private:
  void OnTimerEnd(const InterstitialTooltipData* data);
  void ApplyRewardedCooldown(const char* what);
  // Where the countdown stands and the reward starts: the target's place
  // in the UI's world, or the upper middle of the screen without one.
  static engine::Vec3 TargetWorldPosition();

  bool interstitialEnabled = false;
  bool bannerEnabled = false;
  float timeForNextInterstitial = 0;
  IAdsService* adsService;
  ITutorialService* tutorialService;
  IUserService* userService;
  IMonoService* monoService;
  bool isInitialized = false;
  std::shared_ptr<InterstitialTooltipData> tooltipData;
  // Completions of adverts the ads service still holds check it.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
