/*
 * Runs banner, interstitial and rewarded adverts through the mediation SDK and passes the SDK's
 * signals on as the adapter contract's events. The constructor loads the settings and subscribes;
 * Initialize reads the unit ids, sends the key and the stored consent, and starts the SDK. The
 * start signal then launches routines that create the units one frame apart and ask for new
 * adverts at intervals. Those routines share the alive flag, since they can still be waiting when
 * the adapter is destroyed.
 */
#include "services/ads/mediation/MaxMediationAdapter.h"

#include <charconv>
#include <utility>

#include "framework/services/IMonoService.h"
#include "framework/utils/Dbg.h"
#include "save/persistence/ICorePersistenceService.h"
#include "services/ads/ads_service/AdsSettings.h"
#include "services/ads/mediation/MaxAnalytics.h"
#include "services/ads/mediation/MaxUnits.h"

namespace {

constexpr const char* kConsentKey = "is_accepted";
// Seconds between two passes of RequestLoop.
constexpr float kRequestPause = 30;

// One line per failed load: the kind and the code, never the unit's id. It
// is written over `line`, whose room the adapter keeps for its retries.
void LogLoadFailure(std::string& line, const char* kind, int code) {
  // Room for any 32-bit code: the longest, -2147483648, takes 11 characters. to_chars writes no
  // terminating zero, so the text is appended by its two ends.
  char number[16];
  const auto end = std::to_chars(number, number + sizeof number, code).ptr;
  // assign and append reuse the string's room, so repeated failures need no new allocation once it
  // has grown. Kind "rewarded" with code 7 gives "The rewarded advert did not load (error 7); the
  // next pass asks again".
  line.assign("The ").append(kind).append(" advert did not load (error ");
  line.append(number, end).append("); the next pass asks again");
  Dbg::Log(line);
}

// Whether an id is set, never the id itself.
std::string Shown(const std::string& id) { return id.empty() ? "(none)" : "(set)"; }

}  // namespace

MaxMediationAdapter::MaxMediationAdapter(ICorePersistenceService* persistence, IAnalyticsService* analytics,
                                         IMonoService* mono, ads::MediationClient* client)
    : monoService(mono),
      analyticsService(analytics),
      corePersistence(persistence),
      settings(AdsSettings::Load()),
      sdk(client) {
  // Loaded afresh, not shared: the adapter keeps its own copy of the unit ids.
  if (!settings) Dbg::LogError("Could not find Velk Ads Settings at Resources/VelkAdsSettings");
  if (!sdk) return;
  // Before the relays, so the adapter's own start runs first.
  startToken = sdk->SdkInitialized.Add([this](const ads::SdkConfiguration& c) { OnSdkInitialized(c); });
  RegisterEvents();
  // The tasks start after the relays, so a service that removes adverts on
  // the start has done so before the first unit is made.
  tasksToken = sdk->SdkInitialized.Add([this](const ads::SdkConfiguration&) { StartTasks(); });
}

MaxMediationAdapter::~MaxMediationAdapter() {
  // Relays go first, then the two start handlers, so no SDK signal reaches the adapter while its
  // units are taken down.
  OnReset();
  if (sdk && startToken) sdk->SdkInitialized.Remove(startToken);
  if (sdk && tasksToken) sdk->SdkInitialized.Remove(tasksToken);
  *alive = false;
  // The units unsubscribe from the SDK as they go.
  bannerAd.reset();
  interstitialAd.reset();
  rewardedVideoAd.reset();
}

void MaxMediationAdapter::Initialize() {
  if (!settings || !sdk) return;
  // The ids have to be in place before the SDK starts, because CreateUnits reads them and skips a
  // format whose id is empty.
  bannerAdUnit = settings->maxAndroidAdUnits.BannerAdUnit;
  interstitialAdUnit = settings->maxAndroidAdUnits.InterstitialAdUnit;
  rewardedVideoAdUnit = settings->maxAndroidAdUnits.RewardedVideoAdUnit;
  Dbg::Log("Banner ad unit => " + Shown(bannerAdUnit));
  Dbg::Log("Interstitial ad unit => " + Shown(interstitialAdUnit));
  Dbg::Log("RewardedVideo ad unit => " + Shown(rewardedVideoAdUnit));
  // Subscribed before the SDK starts, so no paid impression can come before its handlers.
  maxAnalytics = std::make_unique<MaxAnalytics>(corePersistence, analyticsService, sdk);
  sdk->SetSdkKey(settings->applovinAppId);
  sdk->SetUserId("USER_ID");
  // Consent goes to the SDK before its start, not after it.
  SyncConsent();
  sdk->Initialize();
}

// Asks the SDK itself, so the answer holds even before the start handler here has run.
bool MaxMediationAdapter::IsSdkInitialized() { return sdk && sdk->IsInitialized(); }

void MaxMediationAdapter::SetConsent(bool consent) {
  if (!sdk) return;
  sdk->SetHasUserConsent(consent);
  sdk->SetIsAgeRestrictedUser(false);
}

// The player's stored decision, never more: false until they gave it.
void MaxMediationAdapter::SyncConsent() { SetConsent(corePersistence->Get(kConsentKey, false)); }

void MaxMediationAdapter::OnSdkInitialized(const ads::SdkConfiguration&) {
  Dbg::Log("Max Ads Initialized");
  isSdkInitialized = true;
  // Sent again, as the stored decision may have changed between Initialize and the SDK's start.
  SyncConsent();
  Dbg::Log("Max HasUserConsent: " + std::string(sdk->HasUserConsent() ? "True" : "False") +
           ", IsUserConsentSet: " + std::string(sdk->IsUserConsentSet() ? "True" : "False"));
}

void MaxMediationAdapter::StartTasks() {
  if (!monoService) return;
  // Attached before RequestLoop, whose first pass asks for the units this routine makes. Each
  // routine receives its own share of the flag.
  monoService->AttachRoutine(CreateUnits(alive));
  monoService->AttachRoutine(RequestLoop(alive));
  monoService->AttachRoutine(UnsubscribeStartLater(alive));
}

engine::Routine MaxMediationAdapter::UnsubscribeStartLater(std::shared_ptr<bool> alive) {
  // The removal waits for a later frame, so the start signal is not changed while it is still
  // calling these handlers.
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  if (!*alive) co_return;
  if (startToken) sdk->SdkInitialized.Remove(startToken);
  if (tasksToken) sdk->SdkInitialized.Remove(tasksToken);
  // Zero tells the destructor that nothing is left to remove.
  startToken = tasksToken = 0;
}

engine::Routine MaxMediationAdapter::CreateUnits(std::shared_ptr<bool> alive) {
  while (*alive && !sdk->IsInitialized()) co_await engine::NextFrame{};
  if (!*alive) co_return;
  // The callback holds the adapter's pointer; that works because the adapter owns the units and
  // drops them in its destructor.
  auto beforeLoad = [this] { SyncConsent(); };
  // Each id is read only when its turn comes, so a DisableAds call during the frames between still
  // prevents the interstitial from being made.
  if (!bannerAdUnit.empty()) {
    if (bannerAd) bannerAd->Destroy();
    bannerAd = std::make_unique<MaxBanner>(sdk, bannerAdUnit, settings->bannerType);
  }
  co_await engine::NextFrame{};
  if (!*alive) co_return;
  if (!interstitialAdUnit.empty()) {
    if (interstitialAd) interstitialAd->Destroy();
    interstitialAd = std::make_unique<MaxInterstitial>(sdk, interstitialAdUnit, beforeLoad);
  }
  co_await engine::NextFrame{};
  // The flag is checked after each wait, before any member is read, because the adapter may have
  // been destroyed in the meantime.
  if (!*alive) co_return;
  if (!rewardedVideoAdUnit.empty()) {
    if (rewardedVideoAd) rewardedVideoAd->Destroy();
    rewardedVideoAd = std::make_unique<MaxRewardedVideo>(sdk, rewardedVideoAdUnit, beforeLoad);
  }
}

engine::Routine MaxMediationAdapter::RequestLoop(std::shared_ptr<bool> alive) {
  while (*alive && !sdk->IsInitialized()) co_await engine::NextFrame{};
  while (*alive) {
    // The waits match those in CreateUnits: the interstitial is made one frame in and asked for
    // one frame in, the rewarded video two frames in for both. A unit that does not exist yet is
    // left to the next pass, 30 seconds later.
    co_await engine::NextFrame{};
    if (!*alive) co_return;
    if (interstitialAd) interstitialAd->Request();
    co_await engine::NextFrame{};
    if (!*alive) co_return;
    if (rewardedVideoAd) rewardedVideoAd->Request();
    co_await engine::WaitForSeconds{kRequestPause};
  }
}

bool MaxMediationAdapter::IsBannerAvailable() { return bannerAd != nullptr; }

void MaxMediationAdapter::ShowBanner() {
  // Sent before each show, so a decision the player changed since the last call reaches the SDK
  // first.
  SyncConsent();
  if (bannerAd) bannerAd->Show();
}

void MaxMediationAdapter::HideBanner() {
  if (bannerAd) bannerAd->Hide();
}

bool MaxMediationAdapter::IsInterstitialAvailable() { return interstitialAd && interstitialAd->IsLoaded(); }

void MaxMediationAdapter::ShowInterstitial(std::function<void()> onCompleted) {
  // With no unit the callback is dropped without being called, so ask IsInterstitialAvailable
  // first.
  if (!interstitialAd) return;
  SyncConsent();
  interstitialAd->AddCompletion(std::move(onCompleted));
  interstitialAd->Show();
}

bool MaxMediationAdapter::IsRewardedVideoAvailable() { return rewardedVideoAd && rewardedVideoAd->IsLoaded(); }

void MaxMediationAdapter::ShowRewardedVideo(std::function<void(bool)> onCompleted) {
  if (!rewardedVideoAd) return;
  SyncConsent();
  // Added before Show, so the result has somewhere to go however soon the video ends.
  rewardedVideoAd->AddCompletion(std::move(onCompleted));
  rewardedVideoAd->Show();
}

void MaxMediationAdapter::DisableAds() {
  // Works through CreateUnits, which makes no unit for an empty id. It has to come after
  // Initialize, which fills the ids in again. The rewarded id stays, so rewarded videos go on.
  bannerAdUnit.clear();
  interstitialAdUnit.clear();
}

void MaxMediationAdapter::RegisterEvents() {
  // A second call while relays are held would raise each event twice; after OnReset the list is
  // empty and registering works again.
  if (!sdk || !relays.empty()) return;
  auto relay = [this](auto& signal, auto handler) {
    const int token = signal.Add(std::move(handler));
    // The signal is held by reference and belongs to the SDK client, so the client must outlive
    // the adapter.
    relays.push_back([&signal, token] { signal.Remove(token); });
  };
  using ads::ImpressionInfo;
  using ads::Reward;
  using ads::SdkConfiguration;
  using Unit = const std::string&;
  relay(sdk->SdkInitialized, [this](const SdkConfiguration&) { OnSdkInitializedEvent.Raise(""); });
  relay(sdk->BannerLoaded, [this](Unit unit) { OnAdLoadedEvent.Raise(unit, 0.0f); });
  relay(sdk->BannerLoadFailed, [this](Unit unit, int code) {
    LogLoadFailure(failureLine, "banner", code);
    OnAdFailedEvent.Raise(unit, std::to_string(code));
  });
  relay(sdk->BannerClicked, [this](Unit unit) { OnAdClickedEvent.Raise(unit); });
  relay(sdk->InterstitialLoaded, [this](Unit unit) { OnInterstitialLoadedEvent.Raise(unit); });
  relay(sdk->InterstitialLoadFailed, [this](Unit unit, int code) {
    LogLoadFailure(failureLine, "interstitial", code);
    OnInterstitialFailedEvent.Raise(unit, std::to_string(code));
  });
  relay(sdk->InterstitialHidden, [this](Unit unit) {
    OnInterstitialDismissedEvent.Raise(unit);
    // Asks for the next advert at once; otherwise it could wait up to 30 seconds for the next
    // pass. Subscribers have heard of the dismissal by then.
    if (interstitialAd) interstitialAd->Request();
  });
  relay(sdk->InterstitialDisplayed, [this](Unit unit) { OnInterstitialShownEvent.Raise(unit); });
  relay(sdk->InterstitialClicked, [this](Unit unit) { OnInterstitialClickedEvent.Raise(unit); });
  relay(sdk->RewardedLoaded, [this](Unit unit) { OnRewardedVideoLoadedEvent.Raise(unit); });
  relay(sdk->RewardedLoadFailed, [this](Unit unit, int code) {
    LogLoadFailure(failureLine, "rewarded", code);
    OnRewardedVideoFailedEvent.Raise(unit, std::to_string(code));
  });
  relay(sdk->RewardedDisplayed, [this](Unit unit) { OnRewardedVideoShownEvent.Raise(unit); });
  relay(sdk->RewardedClicked, [this](Unit unit) { OnRewardedVideoClickedEvent.Raise(unit); });
  relay(sdk->RewardedFailedToDisplay,
        [this](Unit unit, int code) { OnRewardedVideoFailedToPlayEvent.Raise(unit, std::to_string(code)); });
  relay(sdk->RewardedReceivedReward, [this](Unit unit, const Reward& reward) {
    // The contract carries the amount as a float, so the SDK's value is converted here.
    OnRewardedVideoReceivedRewardEvent.Raise(unit, reward.label, static_cast<float>(reward.amount));
    if (rewardedVideoAd) rewardedVideoAd->Request();
  });
  relay(sdk->RewardedHidden, [this](Unit unit) {
    OnRewardedVideoClosedEvent.Raise(unit);
    // Asked for on closing as well as on the reward, because a video closed early brings no
    // reward.
    if (rewardedVideoAd) rewardedVideoAd->Request();
  });
  relay(sdk->InterstitialRevenuePaid,
        [this](Unit unit, const ImpressionInfo& i) { OnInterstitialAdRevenuePaidEvent.Raise(unit, i.revenue); });
  relay(sdk->RewardedRevenuePaid,
        [this](Unit unit, const ImpressionInfo& i) { OnRewardedAdRevenuePaidEvent.Raise(unit, i.revenue); });
}

void MaxMediationAdapter::OnReset() {
  // Removes the relays and the revenue handlers only. The adapter's two start handlers have their
  // own tokens and are removed after the start or in the destructor.
  for (auto& remove : relays) remove();
  relays.clear();
  if (maxAnalytics) maxAnalytics->OnReset();
}
