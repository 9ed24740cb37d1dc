#pragma once

#include "services/accounts/signin/SignInServiceFacebook.h"

// The social sign-in settings. The game uses the defaults.
class SocialAuthConfig {
 public:
  SocialAuthConfig() = default;
  explicit SocialAuthConfig(FacebookAppType appType) : appType(appType) {}
  SocialAuthConfig(FacebookAppType appType, bool useFacebookSignIn,
                   bool initializeAuthenticationHandlerServiceOnBackground)
      : appType(appType),
        useFacebookSignIn(useFacebookSignIn),
        initializeOnBackground(initializeAuthenticationHandlerServiceOnBackground) {}

  FacebookAppType AppType() const { return appType; }
  bool UseFacebookSignIn() const { return useFacebookSignIn; }
  // The handlers start signing in only when start-up has completed.
  bool InitializeAuthenticationHandlerServiceOnBackground() const { return initializeOnBackground; }

 private:
  FacebookAppType appType = FacebookAppType::None;
  bool useFacebookSignIn = true;
  bool initializeOnBackground = true;
};
