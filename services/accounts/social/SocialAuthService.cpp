/*
 * Builds and runs up to two pairs of a sign-in service and its handler: Facebook's, if the
 * settings ask for it, and the platform's. Each handler works on a raw pointer to its sign-in
 * service, so the service is created and initialised first.
 */
#include "services/accounts/social/SocialAuthService.h"

#include "services/ads/analytics/FacebookSDKAdapter.h"
#include "services/ads/analytics/IAnalyticsService.h"

SocialAuthService::SocialAuthService(SocialAuthConfig socialConfig, IMonoService* mono, IAnalyticsService* analytics)
    : config(socialConfig) {
  const bool background = config.InitializeAuthenticationHandlerServiceOnBackground();
  if (config.UseFacebookSignIn()) {
    // Analytics is used for this adapter alone, so the pointer must be valid when Facebook sign-in
    // is on.
    auto* adapter = analytics->GetAdapter<FacebookSDKAdapter>();
    signInServiceFacebook = std::make_unique<SignInServiceFacebook>(config.AppType(), adapter);
    facebookAuthenticationHandlerService =
        std::make_unique<AuthenticationHandlerServiceFacebook>(mono, signInServiceFacebook.get(), background);
  }
  signInServicePlatform = NewSignInService();
  platformAuthenticationHandlerService = NewAuthenticationHandlerService(mono, signInServicePlatform.get(), background);
}

// Members are destroyed in reverse order of declaration, so both handlers go before the sign-in
// services they point to.
SocialAuthService::~SocialAuthService() = default;

void SocialAuthService::OnInit() {
  // The same setting decided in the constructor whether these two objects exist, so they are used
  // here without a null check.
  if (config.UseFacebookSignIn()) {
    signInServiceFacebook->OnInit();
    facebookAuthenticationHandlerService->OnInit();
  }
  signInServicePlatform->OnInit();
  platformAuthenticationHandlerService->OnInit();
  Status = ServiceStatus::INITIALIZED;
}

void SocialAuthService::OnDestroy() {
  if (config.UseFacebookSignIn()) {
    if (signInServiceFacebook) signInServiceFacebook->OnDestroy();
    if (facebookAuthenticationHandlerService) facebookAuthenticationHandlerService->OnDestroy();
  }
  if (signInServicePlatform) signInServicePlatform->OnDestroy();
  if (platformAuthenticationHandlerService) platformAuthenticationHandlerService->OnDestroy();
  Status = ServiceStatus::DESTROYED;
}

// Only the platform's handler is continued here; Facebook's is not called.
void SocialAuthService::ContinueInitialization() { platformAuthenticationHandlerService->ContinueInitialization(); }
