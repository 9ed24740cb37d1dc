#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "framework/utils/Dbg.h"
#include "framework/utils/Json.h"
#include "platform/async/Task.h"
#include "services/backend_base/BackendException.h"

namespace backend {

// What a failed call tells its caller: the server's code when the failure
// is a backend exception (the base class, so the client's own refusals
// count), and its detail, or else the error's message.
struct Failure {
  std::optional<std::string> Code;
  std::string Text;

  bool HasCode(const backend_base::ErrorCode& row) const { return Code && *Code == row.Code; }
};

inline Failure DescribeFailure(const std::exception_ptr& error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const backend_base::BackendException& e) {
    return {e.Code(), e.Detail().value_or("")};
  } catch (const std::exception& e) {
    return {std::nullopt, e.what()};
  } catch (...) {
    return {std::nullopt, "unknown error"};
  }
  return {};
}

// The shape of an operation that calls back on the thread that completed
// the call, without the main thread's queue: the reply's data is read with
// `read`, the success line (if any) is written, then the success callback
// runs; any failure, a reply that does not read included, reaches the
// failure callback. The task completes normally either way.
template <class T>
async::Task<void> CallBackDirectly(std::function<async::Task<Json>()> send, std::function<T(const Json&)> read,
                                   std::string successLine, std::function<void(T)> onSuccess,
                                   std::function<void(const Failure&)> onFailure) {
  std::optional<T> data;
  std::exception_ptr error;
  try {
    data = read(co_await send());
  } catch (...) {
    error = std::current_exception();
  }
  if (data) {
    if (!successLine.empty()) Dbg::LogAsync(successLine);
    if (onSuccess) onSuccess(std::move(*data));
  } else if (onFailure) {
    onFailure(DescribeFailure(error));
  }
}

}  // namespace backend
