#include "services/accounts/social/SocialSaveService.h"

#include <utility>

SocialSaveService::SocialSaveService(SocialSaveConfig saveConfig, IMonoService* mono, IUserService* user,
                                     DatabaseService* database, IAnalyticsService* analytics,
                                     CorePersistenceService* persistence, SocialAuthService* socialAuth)
    : config(std::move(saveConfig)),
      monoService(mono),
      userService(user),
      databaseService(database),
      analyticsService(analytics),
      corePersistence(persistence),
      socialAuthService(socialAuth) {}

void SocialSaveService::OnInit() {
  googlePlaySaveService.OnInit();
  Status = ServiceStatus::INITIALIZED;
}

void SocialSaveService::OnDestroy() {
  googlePlaySaveService.OnDestroy();
  Status = ServiceStatus::DESTROYED;
}
