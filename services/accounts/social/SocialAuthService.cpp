#include "services/accounts/social/SocialAuthService.h"

SocialAuthService::SocialAuthService(SocialAuthConfig socialConfig, IMonoService* mono, IAnalyticsService* analytics)
    : config(socialConfig), monoService(mono), analyticsService(analytics) {}

void SocialAuthService::OnInit() { Status = ServiceStatus::INITIALIZED; }

void SocialAuthService::OnDestroy() { Status = ServiceStatus::DESTROYED; }

void SocialAuthService::ContinueInitialization() {}
