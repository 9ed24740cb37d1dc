/*
 * Holds the connection context of a backend module and turns failed calls into logged exceptions.
 * Init fills the context before the module's own OnInitialized step runs, and Destroy clears it
 * after OnDestroyed, so both steps can use it. The session is the one field guarded by a lock.
 */
#include "backend/core/AbstractBackendModule.h"

#include <stdexcept>

#include "backend/core/BackendErrors.h"
#include "framework/utils/Dbg.h"
#include "platform/engine/Fault.h"

namespace backend {

async::Task<void> AbstractBackendModule::Init(gs::Client* client, gs::SessionPtr session, IMonoService* monoService,
                                              BackendAnalytics* analytics, ThreadDispatcherService* threadDispatcher,
                                              bool isAvailable, std::optional<ModuleConfigMap> fetchedModuleConfig) {
  Client = client;
  UpdateSession(std::move(session));
  MonoService = monoService;
  Analytics = analytics;
  ThreadDispatcher = threadDispatcher;
  IsAvailable = isAvailable;
  // Replaces the old configuration entirely: a second Init without one leaves an empty map, not
  // the earlier values.
  Config = fetchedModuleConfig ? std::move(*fetchedModuleConfig) : ModuleConfigMap{};
  co_await OnInitialized();
}

std::string AbstractBackendModule::GetModuleId() {
  throw std::logic_error("A backend module must name itself: GetModuleId is not implemented");
}

async::Task<void> AbstractBackendModule::Destroy() {
  co_await OnDestroyed();
  UpdateSession(nullptr);
  MonoService = nullptr;
  Analytics = nullptr;
  ThreadDispatcher = nullptr;
  Client = nullptr;
}

void AbstractBackendModule::UpdateSession(gs::SessionPtr session) {
  std::lock_guard lock(sessionMutex_);
  Session = std::move(session);
}

gs::SessionPtr AbstractBackendModule::GetSession() const {
  // The copy is made under the lock, so a caller keeps the session it started with even if
  // UpdateSession swaps it meanwhile.
  std::lock_guard lock(sessionMutex_);
  return Session;
}

std::exception_ptr AbstractBackendModule::OnApiError(const gs::ApiResponseError& error, std::exception_ptr raised,
                                                     bool isSilent) {
  if (std::optional<backend_base::BackendException> parsed = ReadServerError(error.message)) {
    if (isSilent)
      Dbg::LogAsync(parsed->ToString(), SilentFailureColor);
    else
      Dbg::LogErrorAsync(parsed->ToString());
    // The new exception has the type backend_base::BackendException, so a module catches that
    // type, not gs::ApiResponseError, when the text could be read.
    return std::make_exception_ptr(*parsed);
  }
  // A text the server did not shape is worth seeing whatever the caller asked.
  Dbg::LogErrorAsync(error.message);
  return raised;
}

void AbstractBackendModule::OnRpcError(const RpcId& rpcId, const std::exception_ptr& error, bool isSilent) {
  const std::string line = "Couldn't send rpc id: " + rpcId.Value() + ", Error: " + engine::DescribeFault(error);
  if (isSilent)
    Dbg::LogAsync(line, SilentFailureColor);
  else
    Dbg::LogErrorAsync(line);
}

}  // namespace backend
