#pragma once

#include <functional>
#include <map>
#include <string>

#include "framework/services/AbstractService.h"
#include "framework/utils/Json.h"
#include "save/database/Serializer.h"

class DatabaseService;
class FirebaseAuthService;
class FirebaseStorageService;
class IAnalyticsService;
class ICorePersistenceService;
class IMonoService;
class ITimeService;
class ThreadDispatcherService;

// The whole-database cloud save. Uploads and downloads come with the cloud
// stand-in; until then it only keeps the payload it would attach.
class FirebaseSaveSyncService final : public AbstractService {
 public:
  // Values attached to every upload, evaluated when it is made.
  using AppPayload = std::map<std::string, std::function<Json()>>;

  FirebaseSaveSyncService(IMonoService* monoService, ITimeService* timeService,
                          ICorePersistenceService* corePersistence, DatabaseService* databaseService,
                          IAnalyticsService* analyticsService, FirebaseAuthService* authService,
                          FirebaseStorageService* storageService, ThreadDispatcherService* threadDispatcher,
                          Serializer serializer, AppPayload appPayload, bool verbose);

  void OnInit() override;
  void OnDestroy() override;

  ::Serializer GetSerializer() const { return serializer; }
  const AppPayload& GetAppPayloadFunctions() const { return appPayload; }

 private:
  IMonoService* monoService;
  ITimeService* timeService;
  ICorePersistenceService* corePersistence;
  DatabaseService* databaseService;
  IAnalyticsService* analyticsService;
  FirebaseAuthService* authService;
  FirebaseStorageService* storageService;
  ThreadDispatcherService* threadDispatcher;
  ::Serializer serializer;
  AppPayload appPayload;
  bool verbose;
};
