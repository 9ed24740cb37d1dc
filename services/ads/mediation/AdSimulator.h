#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/GameObject.h"
#include "services/ads/mediation/IMediationAdapter.h"

class AdSimulatorAdapter;
class AdsSettings;
namespace ui {
class Button;
class Text;
}  // namespace ui

enum class AdUnitType : int32_t { BANNER = 0, INTERSTITIAL = 1, REWARDED_VIDEO = 2 };

// The simulated advert network on the game's own screen: a banner strip and
// a full-screen panel with its time left and close, success and fail
// buttons. Load and display times come from the ads settings. Its events
// are the adapter contract's, raised class-wide for the adapter to relay.
class AdSimulator final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(AdSimulator)
 public:
  static constexpr const char* kBannerUnit = "bannerAdSimulator";
  static constexpr const char* kInterstitialUnit = "interstitialAdSimulator";
  static constexpr const char* kRewardedUnit = "rewardedVideoAdSimulator";
  static constexpr float kInterstitialSeconds = 5;
  static constexpr float kRewardedSeconds = 30;
  static constexpr float kBannerWidth = 1080;
  static constexpr float kBannerHeight = 140;

  static AdSimulator* Instance;

  engine::Ref<ui::Button> closeButton;
  engine::Ref<ui::Button> successButton;
  engine::Ref<ui::Button> failButton;
  engine::Ref<engine::GameObject> adDurationContainer;
  engine::Ref<ui::Text> adDurationText;
  engine::Ref<ui::Text> adInformationText;
  engine::Ref<engine::GameObject> bannerContainer;
  engine::Ref<engine::GameObject> videoAdContainer;
  bool canFillBanner = true;
  bool canFillInterstitial = true;
  bool canFillRewarded = true;

  void Initialize(AdSimulatorAdapter* adapter, const AdsSettings* settings);
  // Forgets the adapter that is going away.
  void Detach() { adapter = nullptr; }
  void ShowBanner(const std::string& unit, bool show);
  void RequestInterstitialAd(const std::string& unit);
  void ShowInterstitialAd(const std::string& unit);
  void RequestRewardedVideo(const std::string& unit);
  void ShowRewardedVideo(const std::string& unit);
  void OnFail();
  void OnSuccess();
  void OnClose();
  void CloseFullScreenAd(bool success);
  bool IsShowingAds() const { return isShowingAds; }
  float GetRemainingVideoDuration() const;
  // The seconds left as the box shows them: the nearest whole number, halves
  // to the even one.
  static std::string DurationText(float seconds);
  void SetBannerPosition();
  void Update() override;
  void OnDestroy() override;

  // Raised with true when a full-screen advert opens, false when it closes.
  ads::Signal<bool> OnPause;

  // The contract's events, class-wide.
  static IMediationAdapter::Event<> OnSdkInitializedEvent;
  static IMediationAdapter::Event<float> OnAdLoadedEvent;
  static IMediationAdapter::Event<const std::string&> OnAdFailedEvent;
  static IMediationAdapter::Event<> OnAdClickedEvent;
  static IMediationAdapter::Event<> OnInterstitialLoadedEvent;
  static IMediationAdapter::Event<const std::string&> OnInterstitialFailedEvent;
  static IMediationAdapter::Event<> OnInterstitialDismissedEvent;
  static IMediationAdapter::Event<> OnInterstitialExpiredEvent;
  static IMediationAdapter::Event<> OnInterstitialShownEvent;
  static IMediationAdapter::Event<> OnInterstitialClickedEvent;
  static IMediationAdapter::Event<> OnRewardedVideoLoadedEvent;
  static IMediationAdapter::Event<const std::string&> OnRewardedVideoFailedEvent;
  static IMediationAdapter::Event<> OnRewardedVideoExpiredEvent;
  static IMediationAdapter::Event<> OnRewardedVideoShownEvent;
  static IMediationAdapter::Event<> OnRewardedVideoClickedEvent;
  static IMediationAdapter::Event<const std::string&> OnRewardedVideoFailedToPlayEvent;
  static IMediationAdapter::Event<const std::string&, float> OnRewardedVideoReceivedRewardEvent;
  static IMediationAdapter::Event<> OnRewardedVideoClosedEvent;
  static IMediationAdapter::Event<> OnRewardedVideoLeavingApplicationEvent;
  static IMediationAdapter::Event<double> OnInterstitialAdRevenuePaidEvent;
  static IMediationAdapter::Event<double> OnRewardedAdRevenuePaidEvent;

  float interstitialTimer = 0;
  float rewardedVideoTimer = 0;
  AdUnitType type = AdUnitType::BANNER;

 private:
  void OpenFullScreen(AdUnitType kind);
  bool enabled() const;

  AdSimulatorAdapter* adapter = nullptr;
  const AdsSettings* settings = nullptr;
  bool isShowingAds = false;
  bool buttonsBound = false;
};
