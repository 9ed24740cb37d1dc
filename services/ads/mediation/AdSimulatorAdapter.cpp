/*
 * Simulated advert units and the adapter that drives them, all talking to one AdSimulator screen.
 * Calls go down from the adapter through a unit to the simulator; answers come back as the
 * simulator's class-wide events, which the units use to move their state and the adapter raises
 * again as its own. The constructor finds or builds the screen and subscribes, Initialize starts
 * the simulator, and its start event creates the units and the request loop. The shared alive flag
 * tells routines and callbacks that the adapter is gone.
 */
#include "services/ads/mediation/AdSimulatorAdapter.h"

#include <utility>

#include "framework/services/IMonoService.h"
#include "framework/utils/Dbg.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "services/ads/ads_service/AdsSettings.h"
#include "services/ads/mediation/AdSimulator.h"

namespace {

constexpr const char* kSimulatorObject = "AdSimulator";
constexpr const char* kSimulatorTemplate = "UI/AdSimulator";
constexpr int32_t kSortingOrder = 9999;

// Subscribes to a class-wide event of the simulator; the result unsubscribes.
template <class Handler, class... Args>
std::function<void()> Listen(IMediationAdapter::Event<Args...>& event, Handler handler) {
  // The returned function holds the event by reference, so the event has to outlive it. The events
  // passed in here are static members of AdSimulator.
  const int token = event.Add(std::move(handler));
  return [&event, token] { event.Remove(token); };
}

// One relay: the simulator's event raised again as the adapter's, then `after`.
template <class... Args>
std::function<void()> Relay(IMediationAdapter::Event<Args...>& from, IMediationAdapter::Event<Args...>& to,
                            std::function<void()> after = {}) {
  // The target is held by reference and belongs to the adapter, so a relay must be removed before
  // the adapter goes. The extra step runs after the raise, once subscribers have heard the event.
  return Listen(from, [&to, after = std::move(after)](const std::string& unit, Args... args) {
    to.Raise(unit, args...);
    if (after) after();
  });
}

}  // namespace

AdSimulatorBanner::AdSimulatorBanner(std::string unit) : BannerAd(std::move(unit)) {}

void AdSimulatorBanner::Show() {
  isShowing = true;
  if (AdSimulator::Instance != nullptr) AdSimulator::Instance->ShowBanner(adUnit, true);
}

void AdSimulatorBanner::Hide() {
  // A hide without an earlier show never reaches the simulator.
  if (!isShowing) return;
  if (AdSimulator::Instance != nullptr) AdSimulator::Instance->ShowBanner(adUnit, false);
  isShowing = false;
}

void AdSimulatorBanner::Destroy() {
  // DisableAds calls this just before it drops the unit: the strip belongs to the simulator's
  // screen and would otherwise outlast the unit that asked for it.
  if (isShowing && AdSimulator::Instance != nullptr) AdSimulator::Instance->ShowBanner(adUnit, false);
}

AdSimulatorInterstitial::AdSimulatorInterstitial(std::string unit) : InterstitialAd(std::move(unit)) {
  RegisterEvents();
}

AdSimulatorInterstitial::~AdSimulatorInterstitial() { UnregisterEvents(); }

void AdSimulatorInterstitial::Request() {
  // One load at a time: a request while fetching, ready or showing is ignored, so the adapter can
  // ask on each pass without tracking the state itself.
  if (state != AdUnitState::NOT_LOADED) return;
  // Set before the call, so that an answer raised from inside it is not overwritten by FETCHING.
  state = AdUnitState::FETCHING;
  if (AdSimulator::Instance != nullptr) AdSimulator::Instance->RequestInterstitialAd(adUnit);
}

void AdSimulatorInterstitial::Show() {
  // The state is not checked here; IsInterstitialAvailable on the adapter tells beforehand whether
  // the unit is READY.
  state = AdUnitState::SHOWING;
  if (AdSimulator::Instance != nullptr) AdSimulator::Instance->ShowInterstitialAd(adUnit);
}

void AdSimulatorInterstitial::RegisterEvents() {
  InterstitialAd::RegisterEvents();
  const std::string unit = adUnit;
  auto mine = [unit](const std::string& id) { return id == unit; };
  // The handlers keep a bare pointer to this unit, which is why the destructor unsubscribes.
  // Assigning the list drops earlier entries without calling them, so UnregisterEvents has to come
  // before a second registration.
  unsubscribe = {
      Listen(AdSimulator::OnInterstitialLoadedEvent,
             [this, mine](const std::string& id) {
               if (mine(id)) OnAdLoadedCallback();
             }),
      Listen(AdSimulator::OnInterstitialDismissedEvent,
             [this, mine](const std::string& id) {
               if (mine(id)) Complete();
             }),
      Listen(AdSimulator::OnInterstitialExpiredEvent,
             [this, mine](const std::string& id) {
               if (mine(id)) OnAdExpiredCallback();
             }),
      Listen(AdSimulator::OnInterstitialFailedEvent,
             [this, mine](const std::string& id, const std::string&) {
               if (mine(id)) OnAdFailedCallback();
             }),
  };
}

void AdSimulatorInterstitial::UnregisterEvents() {
  // The caller's callback is dropped first, so it cannot be reached through a unit that is being
  // taken down. Clearing the list lets the destructor run this again after an explicit call
  // without removing a token twice.
  OnComplete = nullptr;
  for (auto& off : unsubscribe) off();
  unsubscribe.clear();
}

AdSimulatorRewardedVideo::AdSimulatorRewardedVideo(std::string unit) : RewardedVideoAd(std::move(unit)) {
  RegisterEvents();
}

AdSimulatorRewardedVideo::~AdSimulatorRewardedVideo() { UnregisterEvents(); }

void AdSimulatorRewardedVideo::Request() {
  // Same rule as the interstitial: only a unit in NOT_LOADED starts a load, so overlapping asks
  // from the loop and the relays lead to one request.
  if (state != AdUnitState::NOT_LOADED) return;
  state = AdUnitState::FETCHING;
  if (AdSimulator::Instance != nullptr) AdSimulator::Instance->RequestRewardedVideo(adUnit);
}

void AdSimulatorRewardedVideo::Show() {
  state = AdUnitState::SHOWING;
  if (AdSimulator::Instance != nullptr) AdSimulator::Instance->ShowRewardedVideo(adUnit);
}

void AdSimulatorRewardedVideo::RegisterEvents() {
  const std::string unit = adUnit;
  auto mine = [unit](const std::string& id) { return id == unit; };
  // A showing reports its result through Complete: true when the reward arrives, false when the
  // video closes or fails to play. A failed load is no showing, so it completes nothing.
  unsubscribe = {
      Listen(AdSimulator::OnRewardedVideoLoadedEvent,
             [this, mine](const std::string& id) {
               if (mine(id)) OnAdLoadedCallback();
             }),
      Listen(AdSimulator::OnRewardedVideoFailedEvent,
             [this, mine](const std::string& id, const std::string&) {
               // Back to NOT_LOADED, or Request would turn away each later pass and the unit would
               // never load again.
               if (mine(id)) state = AdUnitState::NOT_LOADED;
             }),
      Listen(AdSimulator::OnRewardedVideoExpiredEvent,
             [this, mine](const std::string& id) {
               if (mine(id)) OnAdExpiredCallback();
             }),
      Listen(AdSimulator::OnRewardedVideoReceivedRewardEvent,
             [this, mine](const std::string& id, const std::string&, float) {
               if (mine(id)) Complete(true);
             }),
      Listen(AdSimulator::OnRewardedVideoClosedEvent,
             [this, mine](const std::string& id) {
               if (mine(id)) Complete(false);
             }),
      Listen(AdSimulator::OnRewardedVideoFailedToPlayEvent,
             [this, mine](const std::string& id, const std::string&) {
               if (mine(id)) Complete(false);
             }),
  };
}

void AdSimulatorRewardedVideo::UnregisterEvents() {
  OnComplete = nullptr;
  for (auto& off : unsubscribe) off();
  unsubscribe.clear();
}

AdSimulatorAdapter::AdSimulatorAdapter(IMonoService* mono) : monoService(mono) {
  settings = AdsSettings::Instance();
  if (settings == nullptr) Dbg::LogError("Could not find Velk Ads Settings at Resources/VelkAdsSettings");
  engine::Engine& engine = engine::Engine::Current();
  // Looked up by name first, because the object survives scene changes: an adapter made later
  // takes over the existing screen instead of building a second one.
  engine::GameObject* object = engine.Find(kSimulatorObject);
  if (object == nullptr) {
    object = engine.resources().Instantiate(kSimulatorTemplate);
    if (object != nullptr) {
      object->SetName(kSimulatorObject);
      engine.scenes().DontDestroyOnLoad(object);
      // Anchors at the parent's corners with zero offsets stretch the screen over its parent:
      // under a parent of 1080 by 1920 it is also 1080 by 1920.
      if (auto* rect = ui::RectTransform::Of(*object)) {
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
      }
      // Drawn above canvases with a lower sorting order, so the advert covers the game's own
      // screens.
      if (auto* canvas = object->GetComponent<ui::Canvas>()) canvas->SetSortingOrder(kSortingOrder);
    }
  }
  if (object != nullptr) {
    simulator = object->GetComponent<AdSimulator>();
    object->SetActive(true);
  }
  // The adapter stays usable without a screen: the pointer is null and the methods that use it
  // check for that.
  if (simulator == nullptr) Dbg::LogError("The ad simulator's screen could not be built");
  // Added ahead of the relays, so the units exist by the time the adapter's own subscribers hear
  // of the start.
  startToken = AdSimulator::OnSdkInitializedEvent.Add([this](const std::string& name) { OnSdkInitialized(name); });
  RegisterEvents();
}

AdSimulatorAdapter::~AdSimulatorAdapter() {
  *alive = false;
  for (auto& off : relays) off();
  if (startToken != 0) AdSimulator::OnSdkInitializedEvent.Remove(startToken);
  // The pointer may be stale if the screen was destroyed, so it is followed only while the live
  // instance has the same address.
  if (simulator != nullptr && AdSimulator::Instance == simulator) simulator->Detach();
}

void AdSimulatorAdapter::Initialize() {
  if (simulator != nullptr) simulator->Initialize(this, settings);
}

void AdSimulatorAdapter::OnSdkInitialized(const std::string&) {
  Dbg::Log("Ad Simulator Initialized");
  isSdkInitialized = true;
  // Without settings, or with a format switched off there, no unit is made; that format then
  // reports itself unavailable and its show calls do nothing.
  if (settings != nullptr) {
    if (settings->canShowBanner) bannerAd = std::make_unique<AdSimulatorBanner>(AdSimulator::kBannerUnit);
    if (settings->canShowInterstitial)
      interstitialAd = std::make_unique<AdSimulatorInterstitial>(AdSimulator::kInterstitialUnit);
    if (settings->canShowRewarded)
      rewardedVideoAd = std::make_unique<AdSimulatorRewardedVideo>(AdSimulator::kRewardedUnit);
  }
  if (monoService != nullptr) monoService->AttachRoutine(RequestLoop());
  // It starts once.
  AdSimulator::OnSdkInitializedEvent.Remove(startToken);
  // Zero marks the token as spent, so the destructor does not remove it again.
  startToken = 0;
}

engine::Routine AdSimulatorAdapter::RequestLoop() {
  // The routine can outlive the adapter, so it keeps its own share of the flag. After each wait
  // the flag is read before any member is touched.
  const std::shared_ptr<bool> live = alive;
  while (*live && !isSdkInitialized) co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  // One pass waits until no advert is showing, asks for the interstitial, asks for the rewarded
  // video a frame later, then rests for kRequestPauseSeconds. With 20 seconds, a load that fails
  // just after a pass is retried about 20 seconds later.
  while (*live) {
    while (*live && simulator != nullptr && simulator->IsShowingAds()) co_await engine::NextFrame{};
    if (!*live) break;
    if (interstitialAd) interstitialAd->Request();
    co_await engine::NextFrame{};
    if (!*live) break;
    if (rewardedVideoAd) rewardedVideoAd->Request();
    co_await engine::WaitForSeconds{kRequestPauseSeconds};
  }
}

void AdSimulatorAdapter::ShowBanner() {
  if (bannerAd) bannerAd->Show();
}

void AdSimulatorAdapter::HideBanner() {
  if (bannerAd) bannerAd->Hide();
}

bool AdSimulatorAdapter::IsInterstitialAvailable() {
  // READY alone counts; a unit that is fetching or showing is not available.
  return interstitialAd && interstitialAd->GetState() == AdUnitState::READY;
}

bool AdSimulatorAdapter::IsRewardedVideoAvailable() {
  return rewardedVideoAd && rewardedVideoAd->GetState() == AdUnitState::READY;
}

void AdSimulatorAdapter::ShowInterstitial(std::function<void()> onCompleted) {
  if (!interstitialAd) return;
  // Added before Show, so the callback is in place however soon the showing ends. With no unit the
  // method has already returned and the callback is not called.
  interstitialAd->AddCompletion(std::move(onCompleted));
  interstitialAd->Show();
}

void AdSimulatorAdapter::ShowRewardedVideo(std::function<void(bool)> onCompleted) {
  if (!rewardedVideoAd) return;
  rewardedVideoAd->AddCompletion(std::move(onCompleted));
  rewardedVideoAd->Show();
}

void AdSimulatorAdapter::DisableAds() {
  // The strip comes off the screen before the unit goes. The rewarded unit is left alone, so
  // rewarded videos remain available.
  if (bannerAd) bannerAd->Destroy();
  bannerAd.reset();
  interstitialAd.reset();
}

void AdSimulatorAdapter::RegisterEvents() {
  // Earlier relays are removed first, so a repeated call does not raise each event twice.
  for (auto& off : relays) off();
  const std::shared_ptr<bool> live = alive;
  // The unit is looked up when the event arrives, not captured, so after DisableAds this step
  // finds nothing and does nothing.
  auto requestInterstitial = [this, live] {
    if (*live && interstitialAd) interstitialAd->Request();
  };
  auto requestRewarded = [this, live] {
    if (*live && rewardedVideoAd) rewardedVideoAd->Request();
  };
  // Three relays also ask for the next advert: an interstitial dismissed, a reward received and a
  // rewarded video closed. The last two can both follow one showing; Request ignores whichever
  // comes while the unit is not in NOT_LOADED.
  relays = {
      Relay(AdSimulator::OnSdkInitializedEvent, OnSdkInitializedEvent),
      Relay(AdSimulator::OnAdLoadedEvent, OnAdLoadedEvent),
      Relay(AdSimulator::OnAdFailedEvent, OnAdFailedEvent),
      Relay(AdSimulator::OnAdClickedEvent, OnAdClickedEvent),
      Relay(AdSimulator::OnInterstitialLoadedEvent, OnInterstitialLoadedEvent),
      Relay(AdSimulator::OnInterstitialFailedEvent, OnInterstitialFailedEvent),
      Relay(AdSimulator::OnInterstitialDismissedEvent, OnInterstitialDismissedEvent, requestInterstitial),
      Relay(AdSimulator::OnInterstitialExpiredEvent, OnInterstitialExpiredEvent),
      Relay(AdSimulator::OnInterstitialShownEvent, OnInterstitialShownEvent),
      Relay(AdSimulator::OnInterstitialClickedEvent, OnInterstitialClickedEvent),
      Relay(AdSimulator::OnRewardedVideoLoadedEvent, OnRewardedVideoLoadedEvent),
      Relay(AdSimulator::OnRewardedVideoFailedEvent, OnRewardedVideoFailedEvent),
      Relay(AdSimulator::OnRewardedVideoExpiredEvent, OnRewardedVideoExpiredEvent),
      Relay(AdSimulator::OnRewardedVideoShownEvent, OnRewardedVideoShownEvent),
      Relay(AdSimulator::OnRewardedVideoClickedEvent, OnRewardedVideoClickedEvent),
      Relay(AdSimulator::OnRewardedVideoFailedToPlayEvent, OnRewardedVideoFailedToPlayEvent),
      Relay(AdSimulator::OnRewardedVideoReceivedRewardEvent, OnRewardedVideoReceivedRewardEvent, requestRewarded),
      Relay(AdSimulator::OnRewardedVideoClosedEvent, OnRewardedVideoClosedEvent, requestRewarded),
      Relay(AdSimulator::OnRewardedVideoLeavingApplicationEvent, OnRewardedVideoLeavingApplicationEvent),
      Relay(AdSimulator::OnInterstitialAdRevenuePaidEvent, OnInterstitialAdRevenuePaidEvent),
      Relay(AdSimulator::OnRewardedAdRevenuePaidEvent, OnRewardedAdRevenuePaidEvent),
  };
}
