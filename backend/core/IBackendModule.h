#pragma once

#include <optional>
#include <string>

#include "backend/core/ModuleConfig.h"
#include "platform/async/Task.h"
#include "platform/gameserver/Client.h"

class IMonoService;
class ThreadDispatcherService;

namespace backend {

class BackendAnalytics;

// What the backend service holds each module by.
class IBackendModule {
 public:
  virtual ~IBackendModule() = default;

  virtual async::Task<void> Init(gs::Client* client, gs::SessionPtr session, IMonoService* monoService,
                                 BackendAnalytics* analytics, ThreadDispatcherService* threadDispatcher,
                                 bool isAvailable = false,
                                 std::optional<ModuleConfigMap> fetchedModuleConfig = std::nullopt) = 0;
  virtual std::string GetModuleId() = 0;
  virtual bool GetIsAvailable() = 0;
  virtual ModuleConfigMap GetConfig() = 0;
  virtual async::Task<void> Destroy() = 0;
  virtual void UpdateSession(gs::SessionPtr session) = 0;
  virtual async::Task<void> OnInitialized() = 0;
  virtual async::Task<void> OnBackendInitialized() = 0;
  virtual async::Task<void> OnDestroyed() = 0;
};

}  // namespace backend
