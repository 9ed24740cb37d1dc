/*
 * Connects banner, interstitial and rewarded units to the mediation SDK. A full-screen unit marks
 * itself as requested, runs the beforeLoad hook, asks the SDK for an advert and subscribes to its
 * events. Those events carry a unit id, are filtered against adUnit and end in the base class's
 * callbacks. Registering and unregistering share one fixed token order, and the destructors
 * unsubscribe because the handlers capture the unit's own pointer.
 */
#include "services/ads/mediation/MaxUnits.h"

#include <utility>

MaxBanner::MaxBanner(ads::MediationClient* client, std::string unit, BannerType type)
    : BannerAd(std::move(unit)), sdk(client) {
  RegisterEvents();
  // The banner type crosses over by its number, so the values of BannerType and
  // ads::BannerPosition must keep matching.
  sdk->CreateBanner(adUnit, static_cast<ads::BannerPosition>(static_cast<int>(type)));
}

void MaxBanner::Show() {
  BannerAd::Show();
  sdk->ShowBanner(adUnit);
}

void MaxBanner::Hide() {
  // Tested before the base call, so the check sees the state from before this hide; a banner that
  // is not showing causes no SDK call.
  if (isShowing) sdk->HideBanner(adUnit);
  BannerAd::Hide();
}

void MaxBanner::Destroy() {
  if (isShowing) sdk->DestroyBanner(adUnit);
}

MaxInterstitial::MaxInterstitial(ads::MediationClient* client, std::string unit, std::function<void()> before)
    : InterstitialAd(std::move(unit)), sdk(client), beforeLoad(std::move(before)) {
  // Counted as fetching, so the request loop does not ask twice.
  InterstitialAd::Request();
  Load();
  RegisterEvents();
}

MaxInterstitial::~MaxInterstitial() { UnregisterEvents(); }

void MaxInterstitial::Load() {
  if (beforeLoad) beforeLoad();
  sdk->LoadInterstitial(adUnit);
}

void MaxInterstitial::Request() {
  // In any state but NOT_LOADED the call returns, so a polling caller may ask repeatedly without
  // starting a second load.
  if (state != AdUnitState::NOT_LOADED) return;
  InterstitialAd::Request();
  Load();
}

void MaxInterstitial::Show() {
  // The base part runs first, so an event fired from inside the SDK call finds its work already
  // done.
  InterstitialAd::Show();
  sdk->ShowInterstitial(adUnit);
}

void MaxInterstitial::RegisterEvents() {
  InterstitialAd::RegisterEvents();
  // Without this a second call would add the handlers again, and one event would run its callback
  // twice.
  if (!tokens.empty()) return;
  auto mine = [this](const std::string& unit) { return unit == adUnit; };
  tokens = {
      sdk->InterstitialLoaded.Add([this, mine](const std::string& unit) {
        if (mine(unit)) OnAdLoadedCallback();
      }),
      sdk->InterstitialLoadFailed.Add([this, mine](const std::string& unit, int) {
        if (mine(unit)) OnAdFailedCallback();
      }),
      sdk->InterstitialHidden.Add([this, mine](const std::string& unit) {
        if (mine(unit)) OnAdClosedCallback();
      }),
      // An advert that never showed still calls its caller back.
      sdk->InterstitialFailedToDisplay.Add([this, mine](const std::string& unit, int) {
        if (mine(unit)) Complete();
      }),
  };
}

void MaxInterstitial::UnregisterEvents() {
  InterstitialAd::UnregisterEvents();
  // Any other count means nothing is registered, as after an earlier call. The indexes below
  // follow the list in RegisterEvents, so change both together.
  if (tokens.size() != 4) return;
  sdk->InterstitialLoaded.Remove(tokens[0]);
  sdk->InterstitialLoadFailed.Remove(tokens[1]);
  sdk->InterstitialHidden.Remove(tokens[2]);
  sdk->InterstitialFailedToDisplay.Remove(tokens[3]);
  tokens.clear();
}

MaxRewardedVideo::MaxRewardedVideo(ads::MediationClient* client, std::string unit, std::function<void()> before)
    : RewardedVideoAd(std::move(unit)), sdk(client), beforeLoad(std::move(before)) {
  RewardedVideoAd::Request();
  Load();
  RegisterEvents();
}

MaxRewardedVideo::~MaxRewardedVideo() { UnregisterEvents(); }

void MaxRewardedVideo::Load() {
  if (beforeLoad) beforeLoad();
  sdk->LoadRewarded(adUnit);
}

void MaxRewardedVideo::Request() {
  if (state != AdUnitState::NOT_LOADED) return;
  RewardedVideoAd::Request();
  Load();
}

void MaxRewardedVideo::Show() {
  RewardedVideoAd::Show();
  sdk->ShowRewarded(adUnit);
}

// Asks the SDK itself instead of reading the unit's own state.
bool MaxRewardedVideo::IsLoaded() { return sdk->IsRewardedReady(adUnit); }

void MaxRewardedVideo::RegisterEvents() {
  RewardedVideoAd::RegisterEvents();
  if (!tokens.empty()) return;
  auto mine = [this](const std::string& unit) { return unit == adUnit; };
  tokens = {
      sdk->RewardedLoaded.Add([this, mine](const std::string& unit) {
        if (mine(unit)) OnAdLoadedCallback();
      }),
      sdk->RewardedLoadFailed.Add([this, mine](const std::string& unit, int code) {
        // The SDK's number travels on as decimal text, so -1 arrives as "-1".
        if (mine(unit)) OnAdFailedCallback(std::to_string(code));
      }),
      sdk->RewardedFailedToDisplay.Add([this, mine](const std::string& unit, int code) {
        if (mine(unit)) OnAdFailedToPlayCallback(std::to_string(code));
      }),
      sdk->RewardedHidden.Add([this, mine](const std::string& unit) {
        if (mine(unit)) OnAdClosedCallback();
      }),
      sdk->RewardedReceivedReward.Add([this, mine](const std::string& unit, const ads::Reward&) {
        if (mine(unit)) OnAdReceivedRewardCallback();
      }),
  };
}

void MaxRewardedVideo::UnregisterEvents() {
  RewardedVideoAd::UnregisterEvents();
  if (tokens.size() != 5) return;
  sdk->RewardedLoaded.Remove(tokens[0]);
  sdk->RewardedLoadFailed.Remove(tokens[1]);
  sdk->RewardedFailedToDisplay.Remove(tokens[2]);
  sdk->RewardedHidden.Remove(tokens[3]);
  sdk->RewardedReceivedReward.Remove(tokens[4]);
  tokens.clear();
}
