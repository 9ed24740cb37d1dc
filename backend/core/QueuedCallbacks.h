#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>

#include "backend/core/AbstractBackendModule.h"
#include "framework/services/ThreadDispatcherService.h"
#include "platform/async/Task.h"

namespace backend {

// The shape of an operation whose only outcome is a callback: `send` is
// awaited, then one action is queued on the main thread's queue: the success
// callback with the data, or, on any failure (a refused reply, the transport,
// a reply that does not read), the failure callback without it. The task
// completes normally once that action is queued, not once it has run; a
// missing callback makes the action do nothing.
template <class T>
async::Task<void> QueueOutcome(ThreadDispatcherService* dispatcher, std::function<async::Task<T>()> send,
                               std::function<void(T)> onSuccess, std::function<void()> onFailure) {
  if (!dispatcher) throw std::logic_error("The module is not initialised: it has no thread dispatcher");
  std::optional<T> data;
  try {
    // Started here, so that a request that cannot even be written fails the same way.
    data = co_await send();
  } catch (...) {
    data.reset();
  }
  if (data)
    dispatcher->Enqueue([callback = std::move(onSuccess), data = std::move(*data)] {
      if (callback) callback(data);
    });
  else
    dispatcher->Enqueue([callback = std::move(onFailure)] {
      if (callback) callback();
    });
}

// The same for an operation whose reply data, of any shape, is dropped: the
// success callback takes nothing.
template <class T>
async::Task<void> QueueOutcomeWithoutData(ThreadDispatcherService* dispatcher, std::function<async::Task<T>()> send,
                                          std::function<void()> onSuccess, std::function<void()> onFailure) {
  if (!dispatcher) throw std::logic_error("The module is not initialised: it has no thread dispatcher");
  bool succeeded = false;
  try {
    co_await send();
    succeeded = true;
  } catch (...) {
    succeeded = false;
  }
  dispatcher->Enqueue([callback = std::move(succeeded ? onSuccess : onFailure)] {
    if (callback) callback();
  });
}

// A module whose operations end in one queued callback each.
class CallbackModule : public AbstractBackendModule {
 protected:
  template <class T>
  using OnSuccess = std::function<void(T)>;
  using OnFailure = std::function<void()>;
  using OnDone = std::function<void()>;

  // One call of `rpcId` with `req` as its payload.
  template <class T, JsonRecord Req>
  async::Task<void> Call(RpcId rpcId, Req req, OnSuccess<T> onSuccess, OnFailure onFailure, bool isSilent = true) {
    return QueueOutcome<T>(
        GetThreadDispatcher(),
        [this, rpcId = std::move(rpcId), req = std::move(req), isSilent] { return SendRpc<T>(rpcId, req, isSilent); },
        std::move(onSuccess), std::move(onFailure));
  }
  // One call of `rpcId` without a payload.
  template <class T>
  async::Task<void> Call(RpcId rpcId, OnSuccess<T> onSuccess, OnFailure onFailure, bool isSilent = true) {
    return QueueOutcome<T>(
        GetThreadDispatcher(), [this, rpcId = std::move(rpcId), isSilent] { return SendRpc<T>(rpcId, isSilent); },
        std::move(onSuccess), std::move(onFailure));
  }
  // One call whose reply data, whatever it holds, is read and dropped.
  template <JsonRecord Req>
  async::Task<void> CallDroppingData(RpcId rpcId, Req req, OnDone onSuccess, OnFailure onFailure) {
    return QueueOutcomeWithoutData<Json>(
        GetThreadDispatcher(),
        [this, rpcId = std::move(rpcId), req = std::move(req)] { return SendRpc<Json>(rpcId, req, true); },
        std::move(onSuccess), std::move(onFailure));
  }
};

}  // namespace backend
