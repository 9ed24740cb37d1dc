/*
 * Declares the banner, interstitial and rewarded units that pass show and load calls on to an
 * ads::MediationClient held as a plain pointer. The client must outlive the units, since the
 * full-screen ones use it again in their destructors to unsubscribe.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ads/MediationClient.h"
#include "services/ads/ads_service/AdUnits.h"
#include "services/ads/ads_service/AdsSettings.h"

// The mediation SDK's units. Each handles only its own unit's callbacks;
// `beforeLoad` runs before every load the unit asks for.
class MaxBanner final : public BannerAd {
 public:
  MaxBanner(ads::MediationClient* sdk, std::string unit, BannerType type);
  void Show() override;
  void Hide() override;
  void Destroy() override;

 private:
  ads::MediationClient* sdk;
};

class MaxInterstitial final : public InterstitialAd {
 public:
  MaxInterstitial(ads::MediationClient* sdk, std::string unit, std::function<void()> beforeLoad);
  ~MaxInterstitial() override;
  void Request() override;
  void Show() override;
  void RegisterEvents() override;
  void UnregisterEvents() override;

 private:
  void Load();
  ads::MediationClient* sdk;
  std::function<void()> beforeLoad;
  // Subscriptions in the order RegisterEvents adds them: loaded, load failed, hidden, failed to
  // display. Empty means not registered.
  std::vector<int> tokens;
};

class MaxRewardedVideo final : public RewardedVideoAd {
 public:
  MaxRewardedVideo(ads::MediationClient* sdk, std::string unit, std::function<void()> beforeLoad);
  ~MaxRewardedVideo() override;
  void Request() override;
  void Show() override;
  bool IsLoaded() override;
  void RegisterEvents() override;
  void UnregisterEvents() override;

 private:
  void Load();
  ads::MediationClient* sdk;
  std::function<void()> beforeLoad;
  // Five entries here, with failed to display ahead of hidden, unlike the interstitial's order.
  std::vector<int> tokens;
};
