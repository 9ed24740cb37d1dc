#pragma once

#include <memory>

#include "app/user/UserService.h"
#include "framework/services/MonoService.h"
#include "framework/services/ThreadDispatcherService.h"
#include "save/database/DatabaseService.h"
#include "save/persistence/CorePersistenceService.h"
#include "services/accounts/firebase/FirebaseAuthService.h"
#include "services/accounts/firebase/FirebaseService.h"
#include "services/ads/analytics/AnalyticsService.h"
#include "services/ads/att/AttService.h"
#include "services/engagement/time/TimeService.h"

namespace testing_support {

// The player's own data services, as the start-up builds them first, over
// the engine's data folder.
struct PlayerServices {
  explicit PlayerServices(AnalyticsAdapterMap adapters) {
    database = std::make_unique<DatabaseService>();
    persistence = std::make_unique<CorePersistenceService>(database.get());
    analytics = std::make_unique<AnalyticsService>(persistence.get(), &att, nullptr, std::move(adapters));
    user = std::make_unique<UserService>(persistence.get(), analytics.get());
    user->OnInit();
  }
  PlayerServices(const PlayerServices&) = delete;
  PlayerServices& operator=(const PlayerServices&) = delete;

  AttService att{nullptr, true};
  std::unique_ptr<DatabaseService> database;
  std::unique_ptr<CorePersistenceService> persistence;
  std::unique_ptr<AnalyticsService> analytics;
  std::unique_ptr<UserService> user;
};

// The services the cloud account stands on, as the start-up builds them,
// over the engine's data folder. Stop is the quit: the core persistence is
// saved, so a new stack over the same folder is the next launch.
struct AccountServices : PlayerServices {
  AccountServices(IMonoService* mono, FirebaseService* firebase, AnalyticsAdapterMap adapters, bool verbose)
      : PlayerServices(std::move(adapters)) {
    time = std::make_unique<TimeService>(mono);
    dispatcher = std::make_unique<ThreadDispatcherService>(mono);
    dispatcher->OnInit();
    auth = std::make_unique<FirebaseAuthService>(mono, persistence.get(), user.get(), time.get(), analytics.get(),
                                                 firebase, dispatcher.get(), verbose);
  }
  ~AccountServices() {
    auth->OnDestroy();
    persistence->Save(true);
    dispatcher->OnDestroy();
  }

  std::unique_ptr<TimeService> time;
  std::unique_ptr<ThreadDispatcherService> dispatcher;
  std::unique_ptr<FirebaseAuthService> auth;
};

}  // namespace testing_support
