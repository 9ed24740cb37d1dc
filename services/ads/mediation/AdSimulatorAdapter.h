/*
 * Declares a mediation adapter and its three advert units, all backed by the simulator's screen.
 * The adapter owns the units and creates them when the simulator reports its start, so the unit
 * getters return null before that and for formats the settings switch off. Units and adapter each
 * keep a list of unsubscribe functions that must run before they are destroyed.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Routine.h"
#include "services/ads/ads_service/AdUnits.h"
#include "services/ads/mediation/IMediationAdapter.h"

class AdSimulator;
class AdsSettings;
class IMonoService;

// The simulated units: each hears only the simulator's events of its own
// unit identifier.
class AdSimulatorBanner final : public BannerAd {
 public:
  explicit AdSimulatorBanner(std::string unit);
  void Show() override;
  void Hide() override;
  void Destroy() override;
};

class AdSimulatorInterstitial final : public InterstitialAd {
 public:
  explicit AdSimulatorInterstitial(std::string unit);
  ~AdSimulatorInterstitial() override;
  void Request() override;
  void Show() override;
  void RegisterEvents() override;
  void UnregisterEvents() override;

 private:
  // One function per subscription; each removes its own handler from the simulator's event.
  std::vector<std::function<void()>> unsubscribe;
};

class AdSimulatorRewardedVideo final : public RewardedVideoAd {
 public:
  explicit AdSimulatorRewardedVideo(std::string unit);
  ~AdSimulatorRewardedVideo() override;
  void Request() override;
  void Show() override;
  void RegisterEvents() override;
  void UnregisterEvents() override;

 private:
  std::vector<std::function<void()>> unsubscribe;
};

// A whole mediation adapter over the simulator on the game's own screen: no
// outside network, load and display times from the ads settings. Start-up
// never builds it; a developer picks it with ./play --ad-simulator.
class AdSimulatorAdapter final : public IMediationAdapter {
 public:
  // Seconds between two passes of RequestLoop.
  static constexpr float kRequestPauseSeconds = 20;

  explicit AdSimulatorAdapter(IMonoService* monoService);
  ~AdSimulatorAdapter() override;

  void Initialize() override;
  bool IsSdkInitialized() override { return isSdkInitialized; }
  void SetConsent(bool) override {}
  // A banner has no loading state here: it counts as available as soon as its unit exists.
  bool IsBannerAvailable() override { return bannerAd != nullptr; }
  void ShowBanner() override;
  void HideBanner() override;
  bool IsInterstitialAvailable() override;
  void ShowInterstitial(std::function<void()> onCompleted) override;
  bool IsRewardedVideoAvailable() override;
  void ShowRewardedVideo(std::function<void(bool)> onCompleted) override;
  void DisableAds() override;
  void RegisterEvents() override;
  void OnReset() override {}
  // Without settings no unit would ever be made, so there is no start worth waiting for.
  bool CanStartSdk() override { return settings != nullptr; }

  AdSimulatorBanner* GetBannerAd() const { return bannerAd.get(); }
  AdSimulatorInterstitial* GetInterstitialAd() const { return interstitialAd.get(); }
  AdSimulatorRewardedVideo* GetRewardedVideoAd() const { return rewardedVideoAd.get(); }
  AdSimulator* Simulator() const { return simulator; }

 private:
  void OnSdkInitialized(const std::string& name);
  engine::Routine RequestLoop();

  std::unique_ptr<AdSimulatorBanner> bannerAd;
  std::unique_ptr<AdSimulatorInterstitial> interstitialAd;
  std::unique_ptr<AdSimulatorRewardedVideo> rewardedVideoAd;
  bool isSdkInitialized = false;
  // Not owned: the screen survives scene changes and can outlive the adapter.
  AdSimulator* simulator = nullptr;
  const AdsSettings* settings = nullptr;
  IMonoService* monoService;
  std::vector<std::function<void()>> relays;
  // Token of the adapter's own start handler; zero when none is held.
  int startToken = 0;
  // Shared with routines and callbacks, which may run after the adapter is gone; the destructor
  // sets it to false.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
