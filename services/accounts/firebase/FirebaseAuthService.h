#pragma once

#include <string>

#include "framework/services/AbstractService.h"

class FirebaseService;
class IAnalyticsService;
class ICorePersistenceService;
class IMonoService;
class ITimeService;
class IUserService;
class ThreadDispatcherService;

// Cloud sign-in. Accounts come with the cloud stand-in; until then no user
// is ever signed in.
class FirebaseAuthService final : public AbstractService {
 public:
  FirebaseAuthService(IMonoService* monoService, ICorePersistenceService* corePersistence, IUserService* userService,
                      ITimeService* timeService, IAnalyticsService* analyticsService, FirebaseService* firebaseService,
                      ThreadDispatcherService* threadDispatcher, bool verbose);

  void OnInit() override;
  void OnDestroy() override;

  bool IsLoggedIn() const { return false; }
  // Empty before sign-in.
  std::string GetUserId() const { return {}; }

 private:
  IMonoService* monoService;
  ICorePersistenceService* corePersistence;
  IUserService* userService;
  ITimeService* timeService;
  IAnalyticsService* analyticsService;
  FirebaseService* firebaseService;
  ThreadDispatcherService* threadDispatcher;
  bool verbose;
};
