#pragma once

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "backend/core/BackendAnalytics.h"
#include "backend/core/IBackendModule.h"
#include "backend/modules/auth/AuthModule.h"
#include "backend/modules/server/ServerModule.h"
#include "backend/modules/time/TimeModule.h"
#include "framework/services/AbstractService.h"
#include "framework/utils/Event.h"
#include "framework/utils/TypeName.h"
#include "platform/gameserver/Client.h"
#include "platform/gameserver/GameServerConnectionParams.h"
#include "services/backend_base/BackendException.h"

class IAnalyticsService;
class ICorePersistenceService;
class IUserService;

namespace backend {

// The game's way to its game server: one client, the module registry, the
// login, the first start-up (health check, each module initialised with its
// entry of the server's list, the forced-update check) and from then on
// every new or refreshed session handed to every module. Nothing in the
// game's own start-up registers it; a host builds it, adds modules before
// the first start-up ends and registers it.
class BackendService final : public AbstractService {
 public:
  BackendService(IMonoService* monoService, IUserService* userService, ICorePersistenceService* corePersistence,
                 IAnalyticsService* analyticsService, ThreadDispatcherService* threadDispatcher,
                 GameServerConnectionParams connectionParams, bool isForcedUpdateCheckOpen = false,
                 bool initializeOnBackground = false, gs::ClientSettings clientSettings = {});
  ~BackendService() override;

  // Registered under T; a second module of T is refused and changes nothing.
  template <class T>
  T& AddModule(std::unique_ptr<T> module) {
    const std::type_index type(typeid(T));
    for (const Entry& e : modules)
      if (e.type == type)
        throw std::invalid_argument("A module of type " + SimpleTypeName(typeid(T)) + " is added already");
    T& added = *module;
    modules.push_back({type, std::move(module)});
    return added;
  }
  // "50000" with the type's name when no module of T is registered.
  template <class T>
  T& GetModule() {
    const std::type_index type(typeid(T));
    for (const Entry& e : modules)
      if (e.type == type) return static_cast<T&>(*e.module);
    throw backend_base::ModuleNotFoundException(SimpleTypeName(typeid(T)));
  }

  // Called once the first start-up ended, on the thread that ended it; a
  // handler added later is called at once.
  void AddInitializedHandler(const Event<>::Handler& handler);
  void RemoveInitializedHandler(const Event<>::Handler& handler);
  // A version the server wants replaced; before the initialised line.
  Event<ForcedUpdate> OnForcedUpdateCheckFailed;

  bool IsInitialized() const { return isInitialized.load(); }
  ServiceStatus GetStatus() override { return status.load(); }
  gs::Client& GetClient() { return *client; }

  void OnInit() override;
  void OnDestroy() override;

  static constexpr const char* LogColor = "40E0D0";

 private:
  struct Entry {
    std::type_index type;
    std::unique_ptr<IBackendModule> module;
  };

  async::Task<void> Start();
  async::Task<void> Stop();
  async::Task<void> DefaultLogin();
  void PushSession(const gs::SessionPtr& session);
  async::Task<void> SessionRefreshed(gs::SessionPtr session);
  async::Task<void> FirstStartUp();
  void OnInitializedOwn();
  void SetStatus(ServiceStatus value);

  std::unique_ptr<gs::Client> client;
  IMonoService* monoService;
  AuthModule* authModule = nullptr;
  TimeModule* timeModule = nullptr;
  ServerModule* serverModule = nullptr;
  BackendAnalytics analytics;
  ThreadDispatcherService* threadDispatcher;
  std::vector<Entry> modules;
  bool isForcedUpdateCheckOpen;
  bool initializeOnBackground;
  std::atomic<bool> isInitialized{false};
  std::atomic<bool> startingUp{false};
  std::atomic<ServiceStatus> status{ServiceStatus::INITIALIZING};
  Event<> OnInitializedLocal;
  int64_t newSessionId = 0;
  int64_t sessionRefreshedId = 0;
};

}  // namespace backend
