/*
 * Puts the game's advert requests through checks before they reach the mediation adapter. The
 * constructor loads the removed-adverts flag and subscribes to three adapter events: SDK start,
 * and revenue for interstitials and for rewarded videos. Revenue goes to the analyzer, shows are
 * counted by the analytics object, and the status moves to initialised from OnInit or from the SDK
 * event. The removed-adverts flag blocks banners and interstitials but not rewarded videos.
 */
#include "services/ads/ads_service/AdsService.h"

#include <utility>

#include "framework/utils/Dbg.h"
#include "save/persistence/ICorePersistenceService.h"
#include "services/ads/ads_service/AdsAnalytics.h"
#include "services/ads/ads_service/AdsAnalyzer.h"
#include "services/ads/ads_service/AdsLog.h"
#include "services/ads/mediation/IMediationAdapter.h"
#include "services/engagement/privacy/IGdprService.h"

// The adapter and the persistence are used right here, and the GDPR service in OnInit, so none of
// them may be null. All are borrowed and have to outlive the service.
AdsService::AdsService(IMediationAdapter* adapter, ICorePersistenceService* persistence, IAnalyticsService* analytics,
                       IGdprService* gdpr)
    : mediationAdapter(adapter), corePersistenceService(persistence), gdprService(gdpr) {
  adsAnalytics = std::make_unique<AdsAnalytics>(corePersistenceService, analytics);
  // Built after the analytics object because it keeps a raw pointer to it. The members are
  // declared in the same order, so the analyzer is also destroyed first.
  adsAnalyzer = std::make_unique<AdsAnalyzer>(corePersistenceService, analytics, adsAnalytics.get());
  isAdsDisabled = corePersistenceService->Get(DISABLE_ADS_KEY, false);
  // A braced list is evaluated left to right, so the tokens sit in the order of subscription. The
  // destructor removes them by index; a new subscription needs a matching Remove and a new
  // expected size there.
  tokens = {
      mediationAdapter->OnSdkInitializedEvent.Add([this](const std::string& name) { OnSdkInitialized(name); }),
      mediationAdapter->OnInterstitialAdRevenuePaidEvent.Add([this](const std::string& unit, double revenue) {
        adsAnalyzer->OnInterstitialAdRevenuePaidEvent(unit, revenue);
      }),
      mediationAdapter->OnRewardedAdRevenuePaidEvent.Add([this](const std::string& unit, double revenue) {
        adsAnalyzer->OnRewardedAdRevenuePaidEvent(unit, revenue);
      }),
  };
}

// The handlers capture `this`, so they have to be gone before the members are destroyed; an event
// raised later would otherwise reach a dead object.
AdsService::~AdsService() {
  if (tokens.size() != 3) return;
  mediationAdapter->OnSdkInitializedEvent.Remove(tokens[0]);
  mediationAdapter->OnInterstitialAdRevenuePaidEvent.Remove(tokens[1]);
  mediationAdapter->OnRewardedAdRevenuePaidEvent.Remove(tokens[2]);
}

void AdsService::OnInit() {
  // With consent known, start-up goes on while the SDK starts.
  if (gdprService->GetConsent()) Status = ServiceStatus::INITIALIZED;
  // Called whether or not consent is stored; consent just decides if start-up waits for the SDK
  // event.
  mediationAdapter->Initialize();
  // An SDK that cannot start would hold start-up for ever.
  if (!mediationAdapter->CanStartSdk()) Status = ServiceStatus::INITIALIZED;
}

void AdsService::OnSdkInitialized(const std::string& name) {
  Dbg::Log("Initialized Sdk " + name, kAdsLogColor);
  // The flag was loaded from persistence, so an adapter that starts afresh learns here that
  // adverts were removed in an earlier session.
  if (isAdsDisabled) mediationAdapter->DisableAds();
  // Consent is never given on the player's behalf: with the platform's own
  // consent flow the decision stays whatever the player stored.
  if (Status != ServiceStatus::DESTROYED) Status = ServiceStatus::INITIALIZED;
}

// Nothing is freed here: the handlers stay subscribed until the destructor, so a late revenue
// event still finds a live analyzer. A late SDK event cannot undo DESTROYED either, as
// OnSdkInitialized checks for it.
void AdsService::OnDestroy() {
  adsAnalytics->OnDestroy();
  adsAnalyzer->OnDestroy();
  mediationAdapter->OnReset();
  Status = ServiceStatus::DESTROYED;
}

void AdsService::RemoveAds(bool val) {
  isAdsDisabled = true;
  corePersistenceService->Set(DISABLE_ADS_KEY, true);
  // Works although the flag is already set, since HideBanner does not look at it. Before the SDK
  // has started this merely logs.
  HideBanner();
  if (val) mediationAdapter->DisableAds();
}

void AdsService::ShowBanner() {
  if (isAdsDisabled) return Dbg::Log("Ads are disabled can not show banner", kAdsLogColor);
  if (!mediationAdapter->IsSdkInitialized()) return Dbg::Log("Sdk is not initialized yet.", kAdsLogColor);
  if (!mediationAdapter->IsBannerAvailable()) return Dbg::Log("No registered banner ad unit.", kAdsLogColor);
  if (bannerShown) return Dbg::Log("Banner is already showing", kAdsLogColor);
  Dbg::Log("Showing banner ...", kAdsLogColor);
  // Records what was asked of the adapter, not what it confirmed. It is set before the call, so a
  // second ShowBanner made from inside it stops at the check above.
  bannerShown = true;
  mediationAdapter->ShowBanner();
}

void AdsService::HideBanner() {
  if (!mediationAdapter->IsSdkInitialized()) return Dbg::Log("Sdk is not initialized yet.", kAdsLogColor);
  if (!mediationAdapter->IsBannerAvailable()) return Dbg::Log("No registered banner ad unit.", kAdsLogColor);
  if (!bannerShown) return Dbg::Log("Banner is not displayed.", kAdsLogColor);
  Dbg::Log("Hiding banner ...", kAdsLogColor);
  bannerShown = false;
  mediationAdapter->HideBanner();
}

bool AdsService::IsInterstitialAvailable() { return mediationAdapter->IsInterstitialAvailable(); }

// Both refusals fall through to the callback at the end, so the caller's flow goes on at once; a
// real show hands the callback to the adapter.
void AdsService::ShowInterstitial(std::function<void()> onCompleted, const std::string& tag) {
  if (isAdsDisabled) {
    Dbg::Log("Ads are disabled can not show interstitial", kAdsLogColor);
  } else if (!mediationAdapter->IsInterstitialAvailable()) {
    Dbg::Log("Interstitial ad is not loaded yet.", kAdsLogColor);
  } else {
    Dbg::Log("Displaying an interstitial ad ...", kAdsLogColor);
    // The lambda owns the callback and does not capture the service, so it does not depend on the
    // service when the adapter runs it.
    mediationAdapter->ShowInterstitial([onCompleted = std::move(onCompleted)] {
      Dbg::LogAsync("[AdsService] ShowInterstitial Completed.", kAdsLogColor);
      if (onCompleted) onCompleted();
    });
    // Counted when the show is requested, without waiting for completion; a refused show is not
    // counted.
    adsAnalytics->SendInterstitialWatchedEvent(tag);
    // `onCompleted` has been moved into the lambda, so falling through would test a moved-from
    // function and might call back twice.
    return;
  }
  if (onCompleted) onCompleted();
}

bool AdsService::IsRewardedVideoAvailable() { return mediationAdapter->IsRewardedVideoAvailable(); }

void AdsService::ShowRewardedVideo(std::function<void(bool)> onCompleted, const std::string& tag) {
  // Removed adverts are the forced ones: a video the player asks for still shows.
  if (!mediationAdapter->IsRewardedVideoAvailable()) {
    Dbg::Log("Rewarded video ad is not loaded yet.", kAdsLogColor);
    // A video that is not loaded counts as no reward, and no watched event is sent.
    if (onCompleted) onCompleted(false);
    return;
  }
  Dbg::Log("Displaying a rewarded video ad ...", kAdsLogColor);
  mediationAdapter->ShowRewardedVideo([onCompleted = std::move(onCompleted)](bool earned) {
    Dbg::LogAsync("[AdsService] ShowRewardedVideo Completed.", kAdsLogColor);
    if (onCompleted) onCompleted(earned);
  });
  // Sent once the show is requested, whatever `earned` later turns out to be.
  adsAnalytics->SendRewardedWatchedEvent(tag);
}

// This and the next three getters pass on references into the analyzer; copy the record if it has
// to outlast the service.
const std::map<std::string, double>& AdsService::GetFirstInterstitialAdRevenuePaidInfo() {
  return adsAnalyzer->GetFirstInterstitialAdRevenuePaidInfo();
}
const std::deque<double>& AdsService::GetLastInterstitialAdRevenuePaidInfo() {
  return adsAnalyzer->GetLastInterstitialAdRevenuePaidInfo();
}
const std::map<std::string, double>& AdsService::GetFirstRewardedAdRevenuePaidInfo() {
  return adsAnalyzer->GetFirstRewardedAdRevenuePaidInfo();
}
const std::deque<double>& AdsService::GetLastRewardedAdRevenuePaidInfo() {
  return adsAnalyzer->GetLastRewardedAdRevenuePaidInfo();
}
