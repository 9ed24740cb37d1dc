#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The load state of one full-screen advert unit.
enum class AdUnitState : int32_t { NOT_LOADED = 0, FETCHING = 1, READY = 2, SHOWING = 3 };

// The three unit identifiers of one platform.
struct AdUnits {
  std::string BannerAdUnit;
  std::string InterstitialAdUnit;
  std::string RewardedVideoAdUnit;
};

// The base of every adapter's banner unit.
class BannerAd {
 public:
  explicit BannerAd(std::string unit) : adUnit(std::move(unit)) {}
  virtual ~BannerAd() = default;
  virtual void Show() { isShowing = true; }
  virtual void Hide() { isShowing = false; }
  virtual void Destroy() {}
  virtual void RegisterEvents() {}
  virtual void UnregisterEvents() {}
  bool IsShowing() const { return isShowing; }

  std::string adUnit;

 protected:
  bool isShowing = false;
};

// The base of every adapter's interstitial unit. `Complete` drops the
// callback once it ran, so an advert completes its caller once.
class InterstitialAd {
 public:
  explicit InterstitialAd(std::string unit) : adUnit(std::move(unit)) {}
  virtual ~InterstitialAd() = default;
  virtual void Request() { state = AdUnitState::FETCHING; }
  virtual void Show() { state = AdUnitState::SHOWING; }
  virtual bool IsLoaded() { return state == AdUnitState::READY; }
  virtual void RegisterEvents();
  virtual void UnregisterEvents() { OnComplete = nullptr; }

  void Complete();
  // Adds `done` after whatever the unit already waits to call.
  void AddCompletion(std::function<void()> done);
  void OnAdLoadedCallback() { state = AdUnitState::READY; }
  void OnAdFailedCallback() { state = AdUnitState::NOT_LOADED; }
  void OnAdExpiredCallback() { state = AdUnitState::NOT_LOADED; }
  void OnAdClosedCallback() { Complete(); }
  AdUnitState GetState() const { return state; }
  void Destroy() { UnregisterEvents(); }

  std::string adUnit;
  std::function<void()> OnComplete;

 protected:
  AdUnitState state = AdUnitState::NOT_LOADED;
};

// The base of every adapter's rewarded-video unit: its callback learns
// whether the reward was earned, once.
class RewardedVideoAd {
 public:
  explicit RewardedVideoAd(std::string unit) : adUnit(std::move(unit)) {}
  virtual ~RewardedVideoAd() = default;
  virtual void Request() { state = AdUnitState::FETCHING; }
  virtual void Show() { state = AdUnitState::SHOWING; }
  virtual bool IsLoaded() { return state == AdUnitState::READY; }
  virtual void RegisterEvents() {}
  virtual void UnregisterEvents() { OnComplete = nullptr; }

  void Complete(bool earned);
  // Adds `done` after whatever the unit already waits to call.
  void AddCompletion(std::function<void(bool)> done);
  void OnAdLoadedCallback() { state = AdUnitState::READY; }
  void OnAdFailedCallback(const std::string& error);
  void OnAdExpiredCallback() { state = AdUnitState::NOT_LOADED; }
  void OnAdFailedToPlayCallback(const std::string& error);
  void OnAdClosedCallback() { Complete(false); }
  void OnAdReceivedRewardCallback() { Complete(true); }
  AdUnitState GetState() const { return state; }
  void Destroy() { UnregisterEvents(); }

  std::string adUnit;
  std::function<void(bool)> OnComplete;

 protected:
  AdUnitState state = AdUnitState::NOT_LOADED;
};
