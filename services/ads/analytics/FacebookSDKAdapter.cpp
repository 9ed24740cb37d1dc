/*
 * Starts the social network SDK, or only activates the app when the SDK is already initialized,
 * and tells subscribers once a start made here has completed.
 */
#include "services/ads/analytics/FacebookSDKAdapter.h"

#include <utility>

#include "framework/services/IMonoService.h"
#include "framework/utils/Dbg.h"

namespace {

// The next frame through the bridge, when there is one.
engine::Post PostThrough(IMonoService* mono) {
  if (!mono) return {};
  // The closure keeps the raw pointer, so the bridge has to outlive the SDK object that posts
  // through it.
  return [mono](std::function<void()> action) {
    mono->DelayedCallByFrame(1, IMonoService::Action::From(std::move(action)));
  };
}

}  // namespace

FacebookSDKAdapter::FacebookSDKAdapter(IMonoService* mono, AnalyticsEventType types)
    : AbstractAnalyticsAdapter(types), monoService(mono), sdk(PostThrough(mono)) {}

void FacebookSDKAdapter::Initialize(IAnalyticsService* analytics) {
  analyticsService = analytics;
  if (sdk.IsInitialized()) {
    sdk.ActivateApp();
    return;
  }
  sdk.Init([this] { OnSdkInitialized(); });
}

void FacebookSDKAdapter::OnSdkInitialized() {
  sdk.ActivateApp();
  sdk.SetAdvertiserTrackingEnabled(true);
  Dbg::Log(std::string("Social network SDK initialized; a user is logged in => ") +
           (sdk.IsLoggedIn() ? "True" : "False"));
  isFacebookInitialized = true;
  OnFacebookInitializedLocal.Raise();
}

void FacebookSDKAdapter::AddOnFacebookInitialized(const Handler& handler) {
  OnFacebookInitializedLocal += handler;
  // A handler added after the start is called at once, since it missed the raise; it also stays
  // subscribed.
  if (isFacebookInitialized) handler();
}
