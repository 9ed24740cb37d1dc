#include "services/accounts/cloud_save/FirebaseSaveSyncService.h"

#include <utility>

FirebaseSaveSyncService::FirebaseSaveSyncService(IMonoService* mono, ITimeService* time,
                                                 ICorePersistenceService* persistence, DatabaseService* database,
                                                 IAnalyticsService* analytics, FirebaseAuthService* auth,
                                                 FirebaseStorageService* storage, ThreadDispatcherService* dispatcher,
                                                 Serializer serializerType, AppPayload payload, bool isVerbose)
    : monoService(mono),
      timeService(time),
      corePersistence(persistence),
      databaseService(database),
      analyticsService(analytics),
      authService(auth),
      storageService(storage),
      threadDispatcher(dispatcher),
      serializer(serializerType),
      appPayload(std::move(payload)),
      verbose(isVerbose) {}

void FirebaseSaveSyncService::OnInit() { Status = ServiceStatus::INITIALIZED; }

void FirebaseSaveSyncService::OnDestroy() { Status = ServiceStatus::DESTROYED; }
