#pragma once

#include <functional>
#include <string>

#include "platform/ads/Signal.h"

// The contract of an advert mediation adapter: its operations, and the
// events it raises on the main thread. Each event's first text is the unit
// identifier (for the SDK's start, a name the adapter chooses); subscribers
// keep the token Add returns to Remove themselves.
class IMediationAdapter {
 public:
  template <class... Args>
  using Event = ads::Signal<const std::string&, Args...>;

  virtual ~IMediationAdapter() = default;
  virtual void Initialize() = 0;
  virtual bool IsSdkInitialized() = 0;
  virtual void SetConsent(bool consent) = 0;
  virtual bool IsBannerAvailable() = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual bool IsInterstitialAvailable() = 0;
  virtual void ShowInterstitial(std::function<void()> onCompleted) = 0;
  virtual bool IsRewardedVideoAvailable() = 0;
  virtual void ShowRewardedVideo(std::function<void(bool)> onCompleted) = 0;
  virtual void DisableAds() = 0;
  virtual void RegisterEvents() = 0;
  virtual void OnReset() = 0;
  // False when the adapter cannot start its SDK at all (its settings are
  // missing), so nothing should wait for the start.
  virtual bool CanStartSdk() { return true; }

  Event<> OnSdkInitializedEvent;
  Event<float> OnAdLoadedEvent;  // the banner's height
  Event<const std::string&> OnAdFailedEvent;
  Event<> OnAdClickedEvent;
  Event<> OnInterstitialLoadedEvent;
  Event<const std::string&> OnInterstitialFailedEvent;
  Event<> OnInterstitialDismissedEvent;
  Event<> OnInterstitialExpiredEvent;
  Event<> OnInterstitialShownEvent;
  Event<> OnInterstitialClickedEvent;
  Event<> OnRewardedVideoLoadedEvent;
  Event<const std::string&> OnRewardedVideoFailedEvent;
  Event<> OnRewardedVideoExpiredEvent;
  Event<> OnRewardedVideoShownEvent;
  Event<> OnRewardedVideoClickedEvent;
  Event<const std::string&> OnRewardedVideoFailedToPlayEvent;
  Event<const std::string&, float> OnRewardedVideoReceivedRewardEvent;  // label, amount
  Event<> OnRewardedVideoClosedEvent;
  Event<> OnRewardedVideoLeavingApplicationEvent;
  Event<double> OnInterstitialAdRevenuePaidEvent;
  Event<double> OnRewardedAdRevenuePaidEvent;
};
