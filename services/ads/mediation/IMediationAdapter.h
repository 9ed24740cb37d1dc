#pragma once

#include <functional>

// The contract of an advert mediation SDK. Its callback events come with the
// mediation stand-in.
class IMediationAdapter {
 public:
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
};
