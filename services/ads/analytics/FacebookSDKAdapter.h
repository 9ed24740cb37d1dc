#pragma once

#include "framework/utils/Event.h"
#include "platform/signin/SocialSdk.h"
#include "services/ads/analytics/AbstractAnalyticsAdapter.h"

class IMonoService;

// Starts the social network's SDK and tells the social sign-in when it is
// ready. It sends no events.
class FacebookSDKAdapter final : public AbstractAnalyticsAdapter {
 public:
  using Handler = Event<>::Handler;

  FacebookSDKAdapter(IMonoService* monoService, AnalyticsEventType supportedEventTypes);

  void Initialize(IAnalyticsService* analyticsService) override;

  // A handler added once the SDK is ready is called at once.
  void AddOnFacebookInitialized(const Handler& handler);
  void RemoveOnFacebookInitialized(const Handler& handler) { OnFacebookInitializedLocal -= handler; }
  bool IsFacebookInitialized() const { return isFacebookInitialized; }
  const signin::SocialSdk& Sdk() const { return sdk; }
  signin::SocialSdk& Sdk() { return sdk; }

 private:
  void OnSdkInitialized();

  IMonoService* monoService;
  IAnalyticsService* analyticsService = nullptr;
  bool isFacebookInitialized = false;
  Event<> OnFacebookInitializedLocal;
  signin::SocialSdk sdk;
};
