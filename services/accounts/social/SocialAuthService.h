#pragma once

#include <memory>

#include "framework/services/AbstractService.h"
#include "services/accounts/signin/AuthenticationHandlerService.h"
#include "services/accounts/signin/SignInServiceFacebook.h"
#include "services/accounts/social/SocialAuthConfig.h"

class IAnalyticsService;
class IMonoService;

// Platform and social sign-in: the social network's sign-in with its handler
// (when the settings use it) and the platform's sign-in with its handler,
// whose results the saved-games sync and the settings read.
class SocialAuthService final : public AbstractService {
 public:
  SocialAuthService(SocialAuthConfig config, IMonoService* monoService, IAnalyticsService* analyticsService);
  ~SocialAuthService() override;

  void OnInit() override;
  void OnDestroy() override;

  SignInServiceFacebook* GetSignInServiceFacebook() const { return signInServiceFacebook.get(); }
  SignInService* GetSignInServicePlatform() const { return signInServicePlatform.get(); }
  AuthenticationHandlerService* GetAuthenticationHandlerService() const {
    return platformAuthenticationHandlerService.get();
  }
  AuthenticationHandlerServiceFacebook* GetFacebookAuthenticationHandlerService() const {
    return facebookAuthenticationHandlerService.get();
  }
  bool IsFacebookSignInActive() const { return config.UseFacebookSignIn(); }
  // Starts the platform handler's sign-in; start-up calls it once when it
  // completes.
  void ContinueInitialization();

 private:
  SocialAuthConfig config;
  std::unique_ptr<SignInServiceFacebook> signInServiceFacebook;
  std::unique_ptr<SignInService> signInServicePlatform;
  std::unique_ptr<AuthenticationHandlerService> platformAuthenticationHandlerService;
  std::unique_ptr<AuthenticationHandlerServiceFacebook> facebookAuthenticationHandlerService;
};
