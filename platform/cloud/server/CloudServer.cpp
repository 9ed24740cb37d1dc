/*
 * Runs the common part of the local cloud: it registers the routes, wraps each call, and serves
 * the configuration template and the crash records from files under dir_. A call passes through
 * AddCall, which checks the key, counts, plays out one piece of queued trouble and parses the body
 * before the handler sees it. Tests steer this through the "/test/" hooks, which fill the same
 * trouble queues that AddCall empties. mutex_ guards the counts, the queues and the template file;
 * appends to the crash file have a lock of their own.
 */
#include "platform/cloud/server/CloudServer.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <utility>

#include "platform/engine/WholeFile.h"

namespace cloud_server {

using engine::ReadWholeFile;
using engine::WritePrivateFile;
using local_services::HttpRequest;
using local_services::HttpResponse;

namespace {

constexpr const char* kTemplateFile = "remote_config.json";
constexpr const char* kCrashFile = "crash_records.jsonl";

HttpResponse Result(const nlohmann::json& value) {
  return HttpResponse::Json(200, nlohmann::json{{"result", value}}.dump());
}

// The HTTP status and the code in the body are separate here, so a test can have any client code
// sent with a 500. "aggregate" appears only when it is true.
HttpResponse CodedError(int status, int code, const std::string& message, bool aggregate = false) {
  nlohmann::json error = {{"code", code}, {"message", message}};
  if (aggregate) error["aggregate"] = true;
  return HttpResponse::Json(status, nlohmann::json{{"error", error}}.dump());
}

// At least one: a missing count, 0 and -3 all give 1.
int Count(const nlohmann::json& body) { return std::max(1, body.value("count", 1)); }

}  // namespace

// The log is copied into the base, not moved, because dir_ is worked out from it afterwards. It
// must not be null. The data lives in "cloud", beside the log file.
CloudServer::CloudServer(std::string key, std::shared_ptr<local_services::EventLog> log, uint16_t port)
    : StandIn(std::move(key), log, port), dir_(log->file().parent_path() / "cloud") {
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  // Replaces the mode, so group and others lose access. The error_code forms keep a failure here
  // from throwing.
  std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ec);
  LoadAccounts();
}

// The order matters. The flag ends the wait in RefuseFor, and the join makes sure that thread
// cannot start the server again after the final Stop or touch members that are gone.
CloudServer::~CloudServer() {
  stopping_ = true;
  if (refuser_.joinable()) refuser_.join();
  Stop();
}

// Stored without a check; FetchTemplate judges the text on each read. The shared lock keeps a
// fetch from reading in the middle of a write.
void CloudServer::SetTemplate(const std::string& text) {
  std::lock_guard lock(mutex_);
  WritePrivateFile(dir_ / kTemplateFile, text);
}

// The kind is the one given to AddCall, such as "crash/records". All four kinds of trouble share
// one queue per call: two failures and then a delay give two 500 answers and one slow normal
// answer.
void CloudServer::FailNext(const std::string& kind, int code, bool aggregate, int count) {
  std::lock_guard lock(mutex_);
  for (int i = 0; i < count; ++i) trouble_[kind].push_back({Trouble::Fail, code, aggregate, 0});
}

void CloudServer::CancelNext(const std::string& kind, int count) {
  std::lock_guard lock(mutex_);
  for (int i = 0; i < count; ++i) trouble_[kind].push_back({Trouble::Cancel});
}

void CloudServer::DelayNext(const std::string& kind, int milliseconds, int count) {
  std::lock_guard lock(mutex_);
  for (int i = 0; i < count; ++i) trouble_[kind].push_back({Trouble::Delay, 0, false, milliseconds});
}

void CloudServer::GarbleNext(const std::string& kind, int count) {
  std::lock_guard lock(mutex_);
  for (int i = 0; i < count; ++i) trouble_[kind].push_back({Trouble::Garble});
}

void CloudServer::RefuseFor(double seconds) {
  // Assigning to a thread that is still joinable would end the program. A second call therefore
  // waits until the first refusal is over.
  if (refuser_.joinable()) refuser_.join();
  // Stopped from a thread of its own: a hook's handler runs on a server thread.
  refuser_ = std::thread([this, seconds] {
    Stop();
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // Sleeps in short steps, so the destructor waits for about one step and not for the whole
    // refusal.
    while (!stopping_ && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::string error;
    if (!stopping_ && !Start(error)) std::fprintf(stderr, "cloud server: cannot listen again: %s\n", error.c_str());
  });
}

int CloudServer::CallCount(const std::string& kind) const {
  std::lock_guard lock(mutex_);
  const auto found = counts_.find(kind);
  return found == counts_.end() ? 0 : found->second;
}

// Read from the file on each call. Lines that do not parse are skipped, and a missing file gives
// an empty list.
std::vector<nlohmann::json> CloudServer::CrashRecords() const {
  std::vector<nlohmann::json> records;
  std::ifstream in(dir_ / kCrashFile);
  for (std::string line; std::getline(in, line);) {
    nlohmann::json record = nlohmann::json::parse(line, nullptr, false);
    if (!record.is_discarded()) records.push_back(std::move(record));
  }
  return records;
}

void CloudServer::AddCall(local_services::Router& router, const std::string& kind, Handler handler) {
  router.Add("POST", "/v1/" + kind, [this, kind, handler = std::move(handler)](const HttpRequest& request) {
    if (!KeyMatches(request, "X-Api-Key")) return CodedError(401, 401, "unknown key");
    // Copied out under the lock and played out after it, so a delayed call does not hold up the
    // counts and queues of the others.
    std::optional<Trouble> trouble;
    {
      std::lock_guard lock(mutex_);
      // Counted before any trouble, so calls that are failed, cancelled or garbled count too;
      // those with an unknown key do not.
      ++counts_[kind];
      auto& queue = trouble_[kind];
      if (!queue.empty()) {
        trouble = queue.front();
        queue.erase(queue.begin());
      }
    }
    if (trouble) {
      switch (trouble->kind) {
        case Trouble::Fail: return CodedError(500, trouble->code, "failed by a test hook", trouble->aggregate);
        case Trouble::Cancel: return HttpResponse::Json(200, "{\"status\":\"cancelled\"}");
        // Cut off on purpose: the status says success while the body is not valid JSON.
        case Trouble::Garble: return HttpResponse::Json(200, "{\"resu");
        // The only trouble that breaks out of the switch; after the wait the call is handled as
        // usual.
        case Trouble::Delay: std::this_thread::sleep_for(std::chrono::milliseconds(trouble->milliseconds)); break;
      }
    }
    const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
    // Text that does not parse gives a discarded value, which is no object either, so one check
    // covers both.
    if (!body.is_object()) return CodedError(400, 400, "the body is a JSON object");
    return handler(body);
  });
}

HttpResponse CloudServer::FetchTemplate() {
  std::string text;
  {
    std::lock_guard lock(mutex_);
    text = ReadWholeFile(dir_ / kTemplateFile);
  }
  // No template yet is a normal state and gives an empty set of values, not an error.
  if (text.empty()) return Result({{"values", nlohmann::json::object()}});
  const nlohmann::json values = nlohmann::json::parse(text, nullptr, false);
  bool valid = values.is_object();
  // "valid" is tested first, so the loop is skipped for anything but an object and stops at the
  // first value that is not a string: {"a":"1","b":2} fails at "b".
  for (auto it = values.begin(); valid && it != values.end(); ++it) valid = it->is_string();
  if (!valid) return CodedError(500, 500, "the remote configuration template is malformed");
  return Result({{"values", values}});
}

HttpResponse CloudServer::TakeCrashRecords(const nlohmann::json& body) {
  // The crash reporter's batches: {"events": [{"kind", "name", "fields"}...]}.
  const auto records = body.find("events");
  if (records == body.end() || !records->is_array()) return CodedError(400, 400, "\"events\" is an array");
  // Gathered completely before the file is touched, so one bad record refuses the batch and none
  // of it is kept.
  std::string lines;
  for (const nlohmann::json& record : *records) {
    if (!record.is_object()) return CodedError(400, 400, "every record is an object");
    // dump() without an indent escapes line breaks, so each record stays on one line, as the
    // getline in CrashRecords needs.
    lines += record.dump() + "\n";
  }
  // Covers the read and the rewrite of the whole file; two batches at once would otherwise
  // overwrite each other.
  std::lock_guard lock(recordsMutex_);
  if (!WritePrivateFile(dir_ / kCrashFile, ReadWholeFile(dir_ / kCrashFile) + lines))
    return CodedError(500, 500, "the records could not be kept");
  // The batch sender reads "accepted" at the top; cloud calls read "result".
  return HttpResponse::Json(
      200, nlohmann::json{{"accepted", records->size()}, {"result", {{"accepted", records->size()}}}}.dump());
}

void CloudServer::AddRoutes(local_services::Router& router) {
  AddCall(router, "remote_config/fetch", [this](const nlohmann::json&) { return FetchTemplate(); });
  AddCall(router, "crash/records", [this](const nlohmann::json& body) { return TakeCrashRecords(body); });
  AddAccountCalls(router);
  AddIdentityRoutes(router);
  AddStorageCalls(router);
  AddDatabaseCalls(router);
  AddAnalyticsCalls(router);
  AddHooks(router);
}

void CloudServer::AddHook(local_services::Router& router, const char* method, const std::string& path, Hook action) {
  // Every hook answers 404 unless the host was started with them on.
  router.Add(method, "/test/" + path, [this, action = std::move(action)](const HttpRequest& request) {
    if (!hooks_) return HttpResponse::Error(404, "not found");
    // An empty body counts as {}, so GET hooks need none and the others fall back on their
    // defaults.
    const nlohmann::json body =
        request.body.empty() ? nlohmann::json::object() : nlohmann::json::parse(request.body, nullptr, false);
    if (!body.is_object()) return HttpResponse::Error(400, "the body is a JSON object");
    return action(request, body);
  });
}

void CloudServer::AddHooks(local_services::Router& router) {
  auto hook = [this, &router](const char* method, const std::string& path, Hook action) {
    AddHook(router, method, path, std::move(action));
  };
  // Captured by value in the actions below: they outlive this method, and a reference to this
  // local would dangle.
  const auto ok = [] { return HttpResponse::Json(200, "{\"ok\":true}"); };
  hook("POST", "template", [this, ok](const HttpRequest& request, const nlohmann::json&) {
    // The raw text is stored, not the parsed body. An empty request writes an empty template,
    // which FetchTemplate answers with no values.
    SetTemplate(request.body);
    return ok();
  });
  hook("POST", "fail", [this, ok](const HttpRequest&, const nlohmann::json& body) {
    FailNext(body.value("kind", ""), body.value("code", 1), body.value("aggregate", false), Count(body));
    return ok();
  });
  hook("POST", "cancel", [this, ok](const HttpRequest&, const nlohmann::json& body) {
    CancelNext(body.value("kind", ""), Count(body));
    return ok();
  });
  hook("POST", "delay", [this, ok](const HttpRequest&, const nlohmann::json& body) {
    DelayNext(body.value("kind", ""), body.value("ms", 0), Count(body));
    return ok();
  });
  hook("POST", "garble", [this, ok](const HttpRequest&, const nlohmann::json& body) {
    GarbleNext(body.value("kind", ""), Count(body));
    return ok();
  });
  hook("POST", "refuse", [this, ok](const HttpRequest&, const nlohmann::json& body) {
    // Returns at once, while the other thread stops the server; without "seconds" the refusal
    // lasts one second.
    RefuseFor(body.value("seconds", 1.0));
    return ok();
  });
  hook("GET", "counts", [this](const HttpRequest&, const nlohmann::json&) {
    std::lock_guard lock(mutex_);
    return HttpResponse::Json(200, nlohmann::json(counts_).dump());
  });
  hook("GET", "crash_records", [this](const HttpRequest&, const nlohmann::json&) {
    return HttpResponse::Json(200, nlohmann::json(CrashRecords()).dump());
  });
  AddAccountHooks(router);
}

}  // namespace cloud_server
