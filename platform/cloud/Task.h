#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace cloud {

// Hands an action to the thread that owns the callers (the game's main
// thread). Empty: completions run on the client's worker thread.
using Poster = std::function<void(std::function<void()>)>;

// Codes of the failures the client finds itself; the server's own codes
// come through as it sent them.
namespace ErrorCode {
inline constexpr int NetworkError = 1000;    // no answer: refused, timed out, aborted
inline constexpr int MalformedReply = 1001;  // an answer that does not read
inline constexpr int NoCloudAddress = 1002;  // no usable address was configured
inline constexpr int ServerError = 1003;     // an error status without a code in its body
inline constexpr int LocalFile = 1004;       // a local file that could not be read or written
}  // namespace ErrorCode

struct CloudError {
  int code = 0;
  std::string message;
  // A provider that belongs to another account: true, with the credential
  // to sign in to that account in `credential` when the cloud gives one.
  bool accountLink = false;
  nlohmann::json credential;
};

enum class TaskStatus { Succeeded, Faulted, Cancelled };

// How a cloud call ended. A faulted call carries its error, or an aggregate
// whose first inner error is the one that counts.
struct TaskResult {
  TaskStatus status = TaskStatus::Succeeded;
  std::vector<CloudError> errors;
  bool aggregate = false;
  nlohmann::json value;

  bool IsCompleted() const { return status == TaskStatus::Succeeded; }
  bool IsFaulted() const { return status == TaskStatus::Faulted; }
  bool IsCanceled() const { return status == TaskStatus::Cancelled; }
  // The error that counts, unwrapped from an aggregate; null unless faulted.
  const CloudError* Error() const { return IsFaulted() && !errors.empty() ? &errors.front() : nullptr; }

  static TaskResult Success(nlohmann::json value);
  static TaskResult Fault(int code, std::string message, bool aggregate = false);
  static TaskResult Cancel();
};

using Completion = std::function<void(const TaskResult&)>;

}  // namespace cloud
