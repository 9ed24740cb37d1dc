#pragma once

#include "framework/services/AbstractService.h"
#include "services/accounts/social/GooglePlaySaveService.h"
#include "services/accounts/social/SocialSaveConfig.h"

class CorePersistenceService;
class DatabaseService;
class IAnalyticsService;
class IMonoService;
class IUserService;
class SocialAuthService;

// The platform's saved games: it makes and initialises the saved-games file
// service; the sync over it comes later.
class SocialSaveService final : public AbstractService {
 public:
  SocialSaveService(SocialSaveConfig config, IMonoService* monoService, IUserService* userService,
                    DatabaseService* databaseService, IAnalyticsService* analyticsService,
                    CorePersistenceService* corePersistence, SocialAuthService* socialAuthService);

  void OnInit() override;
  void OnDestroy() override;

  const SocialSaveConfig& Config() const { return config; }
  GooglePlaySaveService& GetGooglePlaySaveService() { return googlePlaySaveService; }

 private:
  SocialSaveConfig config;
  IMonoService* monoService;
  IUserService* userService;
  DatabaseService* databaseService;
  IAnalyticsService* analyticsService;
  CorePersistenceService* corePersistence;
  SocialAuthService* socialAuthService;
  GooglePlaySaveService googlePlaySaveService;
};
