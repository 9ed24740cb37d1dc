#pragma once

#include "framework/services/AbstractService.h"
#include "services/accounts/social/SocialAuthConfig.h"

class IAnalyticsService;
class IMonoService;

// Platform and social sign-in. The sign-in handlers come with the sign-in
// stand-in; until then resuming their initialisation does nothing.
class SocialAuthService final : public AbstractService {
 public:
  SocialAuthService(SocialAuthConfig config, IMonoService* monoService, IAnalyticsService* analyticsService);

  void OnInit() override;
  void OnDestroy() override;

  // Resumes the platform sign-in handler's initialisation; start-up calls it
  // once when it completes.
  void ContinueInitialization();

 private:
  SocialAuthConfig config;
  IMonoService* monoService;
  IAnalyticsService* analyticsService;
};
