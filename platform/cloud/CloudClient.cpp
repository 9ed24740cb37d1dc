/*
 * Carries JSON calls to the cloud's address and turns whatever comes back into a TaskResult. The
 * constructor settles the address once; an empty or refused one leaves url_ empty, and later calls
 * then fault without touching the network. Call and CallAndWait build the same request and share
 * Read to interpret the answer; they differ in that Call hands the result to a completion through
 * the poster, while CallAndWait blocks and returns it. CheckDependencies is a separate step that
 * loads the project file into project_.
 */
#include "platform/cloud/CloudClient.h"

#include <chrono>
#include <fstream>
#include <thread>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/http/HttpClient.h"

namespace cloud {

TaskResult TaskResult::Success(nlohmann::json value) {
  TaskResult result;
  result.value = std::move(value);
  return result;
}

TaskResult TaskResult::Fault(int code, std::string message, bool aggregate) {
  TaskResult result;
  result.status = TaskStatus::Faulted;
  result.errors.push_back({code, std::move(message), false, {}});
  result.aggregate = aggregate;
  return result;
}

// Adds no error, so code that handles an unfinished result must cope with an empty error list.
TaskResult TaskResult::Cancel() {
  TaskResult result;
  result.status = TaskStatus::Cancelled;
  return result;
}

namespace {

std::string Text(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

// Fills `out` only on success. The error text is the end of a sentence that the caller begins with
// the file's name, as CheckDependencies does.
bool ReadProjectFile(const std::filesystem::path& file, ProjectInfo& out, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot be read";
    return false;
  }
  const nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
  if (!root.is_object()) {
    error = "is not a JSON object";
    return false;
  }
  ProjectInfo info;
  if (const auto project = root.find("project_info"); project != root.end() && project->is_object()) {
    info.projectId = Text(*project, "project_id");
    info.storageBucket = Text(*project, "storage_bucket");
  }
  const auto clients = root.find("client");
  // Just the first client entry is read. Missing or mistyped sections leave their fields empty,
  // and the check at the end decides which of those matter.
  if (clients != root.end() && clients->is_array() && !clients->empty() && clients->front().is_object()) {
    const nlohmann::json& client = clients->front();
    if (const auto clientInfo = client.find("client_info"); clientInfo != client.end() && clientInfo->is_object())
      info.appId = Text(*clientInfo, "mobilesdk_app_id");
    if (const auto keys = client.find("api_key");
        keys != client.end() && keys->is_array() && !keys->empty() && keys->front().is_object())
      info.apiKey = Text(keys->front(), "current_key");
    if (const auto oauth = client.find("oauth_client"); oauth != client.end() && oauth->is_array()) {
      for (const nlohmann::json& entry : *oauth) {
        // The loop does not stop at a match, so with two entries of client_type 3 the later one's
        // id is kept.
        if (entry.is_object() && entry.value("client_type", 0) == 3) info.webClientId = Text(entry, "client_id");
      }
    }
  }
  // The bucket, the API key and the web client id may stay empty; these two ids may not.
  if (info.projectId.empty() || info.appId.empty()) {
    error = "lacks the project id or the app id";
    return false;
  }
  out = std::move(info);
  return true;
}

bool IsAcceptedAddress(std::string_view url) {
  // The scheme itself is 8 characters, so something must follow it. The comparison is
  // case-sensitive: an upper-case scheme is refused.
  if (url.starts_with("https://")) return url.size() > 8;
  if (!url.starts_with("http://")) return false;
  std::string_view rest = url.substr(7);
  rest = rest.substr(0, rest.find_first_of("/?#"));
  // Text before an '@' is user information, not the host. Without this test "localhost:80@other"
  // would pass as localhost while the request went to "other".
  if (rest.find('@') != std::string_view::npos) return false;
  std::string_view host;
  if (rest.starts_with("[")) {
    // The colons inside an IPv6 address are no port separator, so the host runs to the bracket.
    // With no closing bracket, npos + 1 wraps to 0 and the empty host is refused.
    host = rest.substr(0, rest.find(']') + 1);
  } else {
    host = rest.substr(0, rest.find(':'));
  }
  // The digits-and-dots test keeps out names such as "127.example", which could resolve anywhere;
  // 15 is the length of the longest dotted IPv4 address.
  return host == "localhost" || host == "[::1]" ||
         (host.starts_with("127.") && host.size() <= 15 &&
          host.find_first_not_of("0123456789.") == std::string_view::npos);
}

const char* ToString(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::NoCloudAddress: return "NoCloudAddress";
    case DependencyStatus::ProjectFileUnreadable: return "ProjectFileUnreadable";
  }
  // Reached by a value outside the enum, such as one cast from an integer.
  return "Unknown";
}

// Has no content because just its lifetime counts: the client owns the one lasting reference, and
// callbacks hold weak ones to learn whether it still exists.
struct CloudClient::Alive {};

CloudClient::CloudClient(CloudSettings settings) : settings_(std::move(settings)), alive_(std::make_shared<Alive>()) {
  if (!settings_.url.empty()) {
    if (IsAcceptedAddress(settings_.url)) {
      // Trailing slashes are cut because each request appends "/v1/" and the kind;
      // "localhost:4101/" would otherwise give a double slash.
      url_ = settings_.url;
      while (!url_.empty() && url_.back() == '/') url_.pop_back();
    } else {
      engine::Log::Error("Cloud: " + http::UrlForLog(settings_.url) +
                         " is refused: plain http goes only to a loopback host");
    }
  }
  http::HttpSettings http;
  http.connectTimeoutSeconds = settings_.timeoutSeconds;
  http.timeoutSeconds = settings_.timeoutSeconds;
  http_ = std::make_unique<http::HttpClient>(http);
}

CloudClient::~CloudClient() {
  // Goes first, so a callback that runs while the HTTP client is being torn down finds the pointer
  // expired and leaves this object alone.
  alive_.reset();
  http_.reset();
}

DependencyStatus CloudClient::CheckDependencies() {
  if (settings_.checkDelaySeconds > 0)
    std::this_thread::sleep_for(std::chrono::duration<double>(settings_.checkDelaySeconds));
  // A preset status wins over the real checks, and project_ is then left unfilled. The delay above
  // applies to it too and blocks the calling thread.
  if (settings_.checkStatus != nullptr) return *settings_.checkStatus;
  if (url_.empty()) return DependencyStatus::NoCloudAddress;
  std::string error;
  ProjectInfo info;
  if (!ReadProjectFile(settings_.projectFile, info, error)) {
    engine::Log::Warning("Cloud: the project file " + settings_.projectFile.filename().string() + " " + error);
    return DependencyStatus::ProjectFileUnreadable;
  }
  project_ = std::move(info);
  return DependencyStatus::Available;
}

TaskResult CloudClient::Read(long status, const std::string& body, const std::string& error) const {
  // Comes before parsing: without an HTTP status there is no reply to interpret, and the
  // transport's own text is the most useful message.
  if (!error.empty() || status == 0)
    return TaskResult::Fault(ErrorCode::NetworkError, error.empty() ? "no answer" : error);
  const nlohmann::json reply = nlohmann::json::parse(body, nullptr, false);
  if (!reply.is_object()) {
    // The same unreadable body means different things: with status 200 the reply is malformed,
    // while an HTML page with status 502 is a server error reading "status 502".
    if (status >= 200 && status < 300) return TaskResult::Fault(ErrorCode::MalformedReply, "the reply is not JSON");
    return TaskResult::Fault(ErrorCode::ServerError, "status " + std::to_string(status));
  }
  // Checked ahead of the error and the HTTP status, so a cancelled task is not reported as a
  // fault.
  if (Text(reply, "status") == "cancelled") return TaskResult::Cancel();
  if (const auto fault = reply.find("error"); fault != reply.end()) {
    // A whole-number code is passed on unchanged whatever the HTTP status, which is how account
    // codes such as WrongPassword reach the caller.
    if (fault->is_object() && fault->contains("code") && (*fault)["code"].is_number_integer()) {
      TaskResult failed =
          TaskResult::Fault((*fault)["code"].get<int>(), Text(*fault, "message"), fault->value("aggregate", false));
      const auto link = fault->find("account_link");
      failed.errors.front().accountLink = link != fault->end() && link->is_boolean() && link->get<bool>();
      if (const auto given = fault->find("credential"); given != fault->end() && given->is_object())
        failed.errors.front().credential = *given;
      return failed;
    }
    // An error without such a code still faults; its text is used if it is a plain string,
    // otherwise the HTTP status stands in.
    return TaskResult::Fault(ErrorCode::ServerError,
                             fault->is_string() ? fault->get<std::string>() : "status " + std::to_string(status));
  }
  if (status < 200 || status >= 300)
    return TaskResult::Fault(ErrorCode::ServerError, "status " + std::to_string(status));
  const auto result = reply.find("result");
  // The key must be present, but its value may be anything, null included.
  if (result == reply.end()) return TaskResult::Fault(ErrorCode::MalformedReply, "the reply has no result");
  return TaskResult::Success(*result);
}

void CloudClient::Call(const std::string& kind, const nlohmann::json& body, Completion done) {
  // Holds its own copy of the poster, so delivering needs nothing from this client. It moves
  // `done` onward and therefore serves one result per call.
  auto finish = [poster = settings_.poster, done = std::move(done)](TaskResult result) mutable {
    if (!done) return;
    if (poster) {
      poster([done = std::move(done), result = std::move(result)] { done(result); });
    } else {
      done(result);
    }
  };
  // The fault takes the same route as a real answer, so with a poster set the completion is posted
  // here too.
  if (url_.empty()) return finish(TaskResult::Fault(ErrorCode::NoCloudAddress, "no cloud address"));
  http::Request request{http::Method::Post,
                        url_ + "/v1/" + kind,
                        {{"Content-Type", "application/json"}, {"X-Api-Key", settings_.key}},
                        body.dump()};
  std::weak_ptr<Alive> alive = alive_;
  http_->Send(std::move(request), [this, alive, finish = std::move(finish)](const http::Transfer& transfer) mutable {
    // Read is a member, so it must not run once the client is gone; the completion is then dropped
    // without a result.
    if (!alive.lock()) return;
    finish(Read(transfer.statusCode(), transfer.body(), transfer.error()));
  });
}

void CloudClient::Post(std::function<void()> action) const {
  if (settings_.poster) {
    // The poster decides when the action runs; without one it has already run when Post returns.
    settings_.poster(std::move(action));
  } else {
    action();
  }
}

TaskResult CloudClient::CallAndWait(const std::string& kind, const nlohmann::json& body) {
  if (url_.empty()) return TaskResult::Fault(ErrorCode::NoCloudAddress, "no cloud address");
  http::Request request{http::Method::Post,
                        url_ + "/v1/" + kind,
                        {{"Content-Type", "application/json"}, {"X-Api-Key", settings_.key}},
                        body.dump()};
  // The loop below has no limit of its own and relies on the time-outs given to the HTTP client in
  // the constructor. The transfer is read only after it reports done.
  auto transfer = http_->Send(std::move(request));
  while (!transfer->isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return Read(transfer->statusCode(), transfer->body(), transfer->error());
}

}  // namespace cloud
