#pragma once

#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "backend/core/BaseRes.h"
#include "backend/core/IBackendModule.h"
#include "backend/core/JsonModel.h"
#include "backend/core/RpcId.h"

namespace backend {

// The base of every module: the connection context the backend service
// hands over, and the one way to send a remote procedure call.
class AbstractBackendModule : public IBackendModule {
 public:
  // The colour of the backend's information lines.
  static constexpr const char* LogColor = "40E0D0";
  // The colour of a quiet failure's line.
  static constexpr const char* SilentFailureColor = "FF0000";

  // Stores all seven values first, then awaits OnInitialized; may run again.
  async::Task<void> Init(gs::Client* client, gs::SessionPtr session, IMonoService* monoService,
                         BackendAnalytics* analytics, ThreadDispatcherService* threadDispatcher,
                         bool isAvailable = false,
                         std::optional<ModuleConfigMap> fetchedModuleConfig = std::nullopt) final;
  // Every module names itself; the base refuses.
  std::string GetModuleId() override;
  bool GetIsAvailable() final { return IsAvailable; }
  ModuleConfigMap GetConfig() override { return Config; }
  // Awaits OnDestroyed, then lets go of the context; availability and
  // configuration stay.
  async::Task<void> Destroy() final;
  void UpdateSession(gs::SessionPtr session) final;
  async::Task<void> OnInitialized() override { co_return; }
  async::Task<void> OnBackendInitialized() override { co_return; }
  async::Task<void> OnDestroyed() override { co_return; }

 protected:
  BackendAnalytics* GetAnalytics() const { return Analytics; }
  ThreadDispatcherService* GetThreadDispatcher() const { return ThreadDispatcher; }
  gs::SessionPtr GetSession() const;

  // One call of `rpcId` with `req` as its JSON payload; the task gives the
  // reply's data or fails with the error, which is logged first. `isSilent`
  // only lowers the log level.
  template <class T, JsonRecord Req>
  async::Task<T> SendRpc(RpcId rpcId, const Req& req, bool isSilent = true) {
    return SendRpcPayload<T>(std::move(rpcId), WriteJson(req), isSilent);
  }
  template <class T, JsonRecord Req>
  async::Task<T> SendRpc(RpcId rpcId, const std::optional<Req>& req, bool isSilent = true) {
    return SendRpcPayload<T>(std::move(rpcId), req ? std::optional<std::string>(WriteJson(*req)) : std::nullopt,
                             isSilent);
  }
  // Without a request: no payload at all, not "null".
  template <class T>
  async::Task<T> SendRpc(RpcId rpcId, bool isSilent = true) {
    return SendRpcPayload<T>(std::move(rpcId), std::nullopt, isSilent);
  }

  // The server's error as a base exception when its text holds one, else
  // the error itself; logged either way. For calls framed by the module.
  static std::exception_ptr OnApiError(const gs::ApiResponseError& error, std::exception_ptr raised, bool isSilent);

  IMonoService* MonoService = nullptr;
  BackendAnalytics* Analytics = nullptr;
  ThreadDispatcherService* ThreadDispatcher = nullptr;
  gs::Client* Client = nullptr;
  bool IsAvailable = false;
  ModuleConfigMap Config;

 private:
  template <class T>
  async::Task<T> SendRpcPayload(RpcId rpcId, std::optional<std::string> payload, bool isSilent) {
    gs::Client* client = Client;
    const gs::SessionPtr session = GetSession();
    std::exception_ptr failure;
    try {
      if (!client) throw std::logic_error("The module is not initialised: it has no client");
      const std::string text = co_await client->Rpc(session, rpcId.Value(), std::move(payload));
      co_return ReadReply<T>(text);
    } catch (const gs::ApiResponseError& e) {
      failure = OnApiError(e, std::current_exception(), isSilent);
    } catch (...) {
      failure = std::current_exception();
      OnRpcError(rpcId, failure, isSilent);
    }
    std::rethrow_exception(failure);
  }

  static void OnRpcError(const RpcId& rpcId, const std::exception_ptr& error, bool isSilent);

  // Sessions change on the main thread while calls start anywhere.
  mutable std::mutex sessionMutex_;
  gs::SessionPtr Session;
};

}  // namespace backend
