/*
 * Plays the part of an ad network inside the game: fills and ad lengths are countdowns, and the
 * results go out as static events. Initialize comes first, as Update does nothing without the
 * adapter. A request sets its format's timer, and Update runs it down while the adapter's unit is
 * fetching, then raises loaded or failed. Showing an ad reuses that timer as the ad's length;
 * closing it raises the end events and lifts the pause. Both formats share type and isShowingAds,
 * so one full-screen ad is tracked at a time.
 */
#include "services/ads/mediation/AdSimulator.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "services/ads/ads_service/AdsSettings.h"
#include "services/ads/mediation/AdSimulatorAdapter.h"

AdSimulator* AdSimulator::Instance = nullptr;
// Being static, these events take listeners before an instance exists and keep them after it is
// destroyed. Raise takes the source's text first, ahead of the arguments named in the template.
IMediationAdapter::Event<> AdSimulator::OnSdkInitializedEvent;
IMediationAdapter::Event<float> AdSimulator::OnAdLoadedEvent;
IMediationAdapter::Event<const std::string&> AdSimulator::OnAdFailedEvent;
IMediationAdapter::Event<> AdSimulator::OnAdClickedEvent;
IMediationAdapter::Event<> AdSimulator::OnInterstitialLoadedEvent;
IMediationAdapter::Event<const std::string&> AdSimulator::OnInterstitialFailedEvent;
IMediationAdapter::Event<> AdSimulator::OnInterstitialDismissedEvent;
IMediationAdapter::Event<> AdSimulator::OnInterstitialExpiredEvent;
IMediationAdapter::Event<> AdSimulator::OnInterstitialShownEvent;
IMediationAdapter::Event<> AdSimulator::OnInterstitialClickedEvent;
IMediationAdapter::Event<> AdSimulator::OnRewardedVideoLoadedEvent;
IMediationAdapter::Event<const std::string&> AdSimulator::OnRewardedVideoFailedEvent;
IMediationAdapter::Event<> AdSimulator::OnRewardedVideoExpiredEvent;
IMediationAdapter::Event<> AdSimulator::OnRewardedVideoShownEvent;
IMediationAdapter::Event<> AdSimulator::OnRewardedVideoClickedEvent;
IMediationAdapter::Event<const std::string&> AdSimulator::OnRewardedVideoFailedToPlayEvent;
IMediationAdapter::Event<const std::string&, float> AdSimulator::OnRewardedVideoReceivedRewardEvent;
IMediationAdapter::Event<> AdSimulator::OnRewardedVideoClosedEvent;
IMediationAdapter::Event<> AdSimulator::OnRewardedVideoLeavingApplicationEvent;
IMediationAdapter::Event<double> AdSimulator::OnInterstitialAdRevenuePaidEvent;
IMediationAdapter::Event<double> AdSimulator::OnRewardedAdRevenuePaidEvent;

const engine::FieldTable<AdSimulator>& AdSimulator::Fields() {
  using T = AdSimulator;
  // Built on the first call and shared by later ones. The names are plain texts, so renaming a
  // member does not change them.
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Field("closeButton", &T::closeButton)
                                                 .Field("successButton", &T::successButton)
                                                 .Field("failButton", &T::failButton)
                                                 .Field("adDurationContainer", &T::adDurationContainer)
                                                 .Field("adDurationText", &T::adDurationText)
                                                 .Field("adInformationText", &T::adInformationText)
                                                 .Field("bannerContainer", &T::bannerContainer)
                                                 .Field("videoAdContainer", &T::videoAdContainer)
                                                 .Field("canFillBanner", &T::canFillBanner)
                                                 .Field("canFillInterstitial", &T::canFillInterstitial)
                                                 .Field("canFillRewarded", &T::canFillRewarded);
  return table;
}

// Missing settings count as switched off; the timers then start at 0 instead of at a duration.
bool AdSimulator::enabled() const { return settings != nullptr && settings->isAdSimulatorEnabled; }

void AdSimulator::Initialize(AdSimulatorAdapter* owner, const AdsSettings* adsSettings) {
  Instance = this;
  adapter = owner;
  settings = adsSettings;
  // A second Initialize must not add the handlers again, or one click would close the ad twice.
  if (!buttonsBound) {
    if (ui::Button* b = closeButton.get()) b->onClick.AddListener(engine::Action(this, &AdSimulator::OnClose));
    if (ui::Button* b = successButton.get()) b->onClick.AddListener(engine::Action(this, &AdSimulator::OnSuccess));
    if (ui::Button* b = failButton.get()) b->onClick.AddListener(engine::Action(this, &AdSimulator::OnFail));
    buttonsBound = true;
  }
  // Raised after the adapter and settings are set, since a listener may request an ad at once and
  // the request reads the settings.
  OnSdkInitializedEvent.Raise("AdSimulator");
  OnAdLoadedEvent.Raise(kBannerUnit, 100);
  SetBannerPosition();
}

void AdSimulator::SetBannerPosition() {
  if (settings == nullptr || !bannerContainer) return;
  auto* rect = ui::RectTransform::Of(*bannerContainer);
  if (rect == nullptr) return;
  float y = 0;
  if (settings->bannerType == BannerType::BottomCenter)
    y = 0;
  else if (settings->bannerType == BannerType::TopCenter)
    y = 1;
  else
    return;  // the strip stays as it is
  // Anchors and pivot share one point and the offset is zero, so the strip lies flush with its
  // parent's edge: with y at 1, its top middle sits on the parent's top middle. As both anchors
  // are equal, the size delta is the strip's full size.
  rect->SetAnchorMin({0.5f, y});
  rect->SetAnchorMax({0.5f, y});
  rect->SetPivot({0.5f, y});
  rect->SetAnchoredPosition({0, 0});
  rect->SetSizeDelta({kBannerWidth, kBannerHeight});
}

void AdSimulator::ShowBanner(const std::string&, bool show) {
  if (bannerContainer) bannerContainer->SetActive(show);
}

void AdSimulator::RequestInterstitialAd(const std::string&) {
  // The countdown must go below 0, not just reach it: a fill time of 1 second at 0.5 seconds a
  // frame gives 0.5, 0, -0.5, so the answer comes on the third frame.
  interstitialTimer = enabled() ? settings->interstitialFillDuration : 0;
}

void AdSimulator::RequestRewardedVideo(const std::string&) {
  rewardedVideoTimer = enabled() ? settings->rewardedVideoFillDuration : 0;
}

void AdSimulator::OpenFullScreen(AdUnitType kind) {
  // The state and the timer are set before any event, so a listener that calls back in finds the
  // ad already showing. The timer that counted the fill now counts the ad itself.
  isShowingAds = true;
  type = kind;
  if (kind == AdUnitType::INTERSTITIAL)
    interstitialTimer = enabled() ? kInterstitialSeconds : 0;
  else
    rewardedVideoTimer = enabled() ? kRewardedSeconds : 0;
  if (videoAdContainer) videoAdContainer->SetActive(true);
  if (kind == AdUnitType::INTERSTITIAL)
    OnInterstitialShownEvent.Raise(kInterstitialUnit);
  else
    OnRewardedVideoShownEvent.Raise(kRewardedUnit);
  OnPause.Raise(true);
}

void AdSimulator::ShowInterstitialAd(const std::string&) { OpenFullScreen(AdUnitType::INTERSTITIAL); }

void AdSimulator::ShowRewardedVideo(const std::string&) { OpenFullScreen(AdUnitType::REWARDED_VIDEO); }

void AdSimulator::CloseFullScreenAd(bool success) {
  if (type == AdUnitType::REWARDED_VIDEO) {
    // The reward comes before the closed event, so a listener to the latter can already know
    // whether one was earned. For an interstitial, success makes no difference.
    if (success) OnRewardedVideoReceivedRewardEvent.Raise(kRewardedUnit, "test", 0);
    OnRewardedVideoClosedEvent.Raise(kRewardedUnit);
  } else if (type == AdUnitType::INTERSTITIAL) {
    OnInterstitialDismissedEvent.Raise(kInterstitialUnit);
  }
  if (videoAdContainer) videoAdContainer->SetActive(false);
  isShowingAds = false;
  OnPause.Raise(false);
}

void AdSimulator::OnSuccess() { CloseFullScreenAd(true); }
void AdSimulator::OnFail() { CloseFullScreenAd(false); }
// Closing a rewarded ad by this button gives no reward, unlike letting its timer run out in
// Update.
void AdSimulator::OnClose() { CloseFullScreenAd(false); }

// Whole seconds for the label: 2.5 gives "2", 2.6 gives "3" and 3.5 gives "4".
std::string AdSimulator::DurationText(float seconds) {
  // The default rounding mode takes halves to the even number.
  return std::to_string(static_cast<int64_t>(std::nearbyint(seconds)));
}

float AdSimulator::GetRemainingVideoDuration() const {
  // With no ad showing, this is the fill countdown of the format shown last.
  return type == AdUnitType::INTERSTITIAL ? interstitialTimer : rewardedVideoTimer;
}

void AdSimulator::Update() {
  if (adapter == nullptr) return;
  const float dt = static_cast<float>(engine::GetTime().deltaTime);
  AdSimulatorInterstitial* interstitial = adapter->GetInterstitialAd();
  AdSimulatorRewardedVideo* rewarded = adapter->GetRewardedVideoAd();
  // A showing ad holds back the fill countdowns of both formats; they go on once it closes.
  if (isShowingAds) {
    if (interstitial != nullptr && type == AdUnitType::INTERSTITIAL) {
      interstitialTimer -= dt;
      if (interstitialTimer < 0) CloseFullScreenAd(true);
    } else if (rewarded != nullptr && type == AdUnitType::REWARDED_VIDEO) {
      rewardedVideoTimer -= dt;
      if (rewardedVideoTimer < 0) CloseFullScreenAd(true);
    }
  } else {
    // Nothing here ends the countdown after the event: the unit has to leave FETCHING in answer to
    // it, or the event is raised again on the next frame.
    if (interstitial != nullptr && interstitial->GetState() == AdUnitState::FETCHING) {
      interstitialTimer -= dt;
      if (interstitialTimer < 0) {
        if (canFillInterstitial)
          OnInterstitialLoadedEvent.Raise(kInterstitialUnit);
        else
          OnInterstitialFailedEvent.Raise(kInterstitialUnit, "error");
      }
    }
    // Not an else branch: each format has its own timer, so both can be fetching in the same
    // frame.
    if (rewarded != nullptr && rewarded->GetState() == AdUnitState::FETCHING) {
      rewardedVideoTimer -= dt;
      if (rewardedVideoTimer < 0) {
        if (canFillRewarded)
          OnRewardedVideoLoadedEvent.Raise(kRewardedUnit);
        else
          OnRewardedVideoFailedEvent.Raise(kRewardedUnit, "error");
      }
    }
  }
  // Read after the timers have moved, so the labels match this frame. The close button and the
  // countdown are never active together: one needs 0 or less, the other more than 0.
  const float remaining = GetRemainingVideoDuration();
  if (closeButton) closeButton->gameObject()->SetActive(remaining <= 0);
  if (adDurationContainer) adDurationContainer->SetActive(remaining > 0);
  if (adDurationText) adDurationText->SetText(DurationText(remaining));
  if (adInformationText)
    adInformationText->SetText(type == AdUnitType::INTERSTITIAL ? "Interstitial" : "Rewarded Video");
}

void AdSimulator::OnDestroy() {
  // A newer simulator may have taken Instance over, and its pointer must stay. Clearing the
  // adapter makes any later Update return at once.
  if (Instance == this) Instance = nullptr;
  adapter = nullptr;
}
