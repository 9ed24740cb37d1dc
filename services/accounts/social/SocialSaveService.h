/*
 * Holds the saved-games service by value and the save sync by pointer, so that the sync's type can
 * stay a forward declaration here.
 */
#pragma once

#include <memory>

#include "framework/services/AbstractService.h"
#include "services/accounts/social/GooglePlaySaveService.h"
#include "services/accounts/social/SocialSaveConfig.h"

class CorePersistenceService;
class DatabaseService;
class IAnalyticsService;
class IMonoService;
class IUserService;
class SaveSyncService;
class SocialAuthService;

// The platform's saved games: it makes the saved-games file service and the
// save sync over it, and initialises both.
class SocialSaveService final : public AbstractService {
 public:
  SocialSaveService(SocialSaveConfig config, IMonoService* monoService, IUserService* userService,
                    DatabaseService* databaseService, IAnalyticsService* analyticsService,
                    CorePersistenceService* corePersistence, SocialAuthService* socialAuthService);
  // Defined in the source file, because destroying the unique_ptr needs the complete
  // SaveSyncService type.
  ~SocialSaveService() override;

  void OnInit() override;
  void OnDestroy() override;

  const SocialSaveConfig& Config() const { return config; }
  GooglePlaySaveService& GetGooglePlaySaveService() { return googlePlaySaveService; }
  SaveSyncService* GetSaveSyncService() const { return saveSyncService.get(); }

 private:
  SocialSaveConfig config;
  // This pointer and the five after it are borrowed; their owners must keep them alive.
  IMonoService* monoService;
  IUserService* userService;
  DatabaseService* databaseService;
  IAnalyticsService* analyticsService;
  CorePersistenceService* corePersistence;
  SocialAuthService* socialAuthService;
  GooglePlaySaveService googlePlaySaveService;
  // Declared after googlePlaySaveService, whose address it was given, so it is destroyed before
  // it.
  std::unique_ptr<SaveSyncService> saveSyncService;
};
