#include "services/accounts/firebase/FirebaseAuthService.h"

FirebaseAuthService::FirebaseAuthService(IMonoService* mono, ICorePersistenceService* persistence, IUserService* user,
                                         ITimeService* time, IAnalyticsService* analytics, FirebaseService* firebase,
                                         ThreadDispatcherService* dispatcher, bool isVerbose)
    : monoService(mono),
      corePersistence(persistence),
      userService(user),
      timeService(time),
      analyticsService(analytics),
      firebaseService(firebase),
      threadDispatcher(dispatcher),
      verbose(isVerbose) {}

void FirebaseAuthService::OnInit() { Status = ServiceStatus::INITIALIZED; }

void FirebaseAuthService::OnDestroy() { Status = ServiceStatus::DESTROYED; }
