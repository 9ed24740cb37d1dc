#pragma once

#include <exception>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "backend/core/BaseRes.h"
#include "backend/core/JsonModel.h"
#include "backend/core/RpcId.h"
#include "platform/async/Task.h"
#include "platform/gameserver/Client.h"

// The exchange of the data modules (assets, daily rewards, live events,
// storage): one call, whose task completes with the reply's data or fails;
// no callbacks, no events, nothing queued.
namespace backend {

enum class ApiErrorVariant {
  // The server's error text read leniently as a base exception, which the
  // task fails with; a text holding none fails with the server's error.
  ParsedError,
  // The text read strictly and logged; the task fails with the server's
  // error, or with the read's own error when the text is not an object or null.
  LoggedError,
};

struct ExchangeOptions {
  ApiErrorVariant variant = ApiErrorVariant::ParsedError;
  // The operation's error line; "{0}" takes the failure's text.
  std::string logText = "{0}";
  // Keeps the parsed server error out of the log; every other line stays.
  bool silent = false;
};

namespace exchange_detail {
std::exception_ptr OnApiError(const gs::ApiResponseError& error, std::exception_ptr raised,
                              const ExchangeOptions& options);
void OnFailure(const std::exception_ptr& error, const ExchangeOptions& options);
}  // namespace exchange_detail

// `payload` is the request's JSON text, or none for an operation without
// request. The client and session are the module's as the call starts.
template <class T>
async::Task<T> RpcExchange(gs::Client* client, gs::SessionPtr session, RpcId rpcId, std::optional<std::string> payload,
                           ExchangeOptions options) {
  std::exception_ptr failure;
  try {
    if (!client) throw std::logic_error("The module is not initialised: it has no client");
    const std::string text = co_await client->Rpc(std::move(session), rpcId.Value(), std::move(payload));
    if constexpr (std::is_void_v<T>) {
      ReadReply<void>(text);
      co_return;
    } else {
      co_return ReadReply<T>(text);
    }
  } catch (const gs::ApiResponseError& e) {
    failure = exchange_detail::OnApiError(e, std::current_exception(), options);
  } catch (...) {
    failure = std::current_exception();
    exchange_detail::OnFailure(failure, options);
  }
  std::rethrow_exception(failure);
}

template <class T, JsonRecord Req>
async::Task<T> RpcExchange(gs::Client* client, gs::SessionPtr session, RpcId rpcId, const Req& req,
                           ExchangeOptions options) {
  return RpcExchange<T>(client, std::move(session), std::move(rpcId), std::optional<std::string>(WriteJson(req)),
                        std::move(options));
}

}  // namespace backend
