/*
 * Sends messages, exceptions and custom keys to a crash reporter and copies each record to the
 * game's log. The constructor makes the reporter only when a cloud client is configured; its uses
 * here test for null, so the log lines appear without it. Recording runs TakeKeys first, which
 * sets the custom keys and returns them as text for the log. OnReady posts StartOnMain, which
 * starts the reporter and hooks the engine log; OnLogMessage then counts exceptions and passes the
 * first one back through Log and Exception.
 */
#include "services/accounts/crash_reporting/CrashlyticsService.h"

#include "framework/services/IUserService.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/Json.h"
#include "platform/cloud/CloudClient.h"
#include "platform/cloud/StackTrace.h"
#include "platform/engine/Engine.h"
#include "services/accounts/firebase/FirebaseService.h"

namespace {

std::string NowMs() { return std::to_string(static_cast<int64_t>(engine::Engine::Current().wallClock().Now() * 1000)); }

// A string is taken raw, since dump() would put it in quotes; other values keep their JSON form,
// so true gives "true".
std::string ValueText(const Json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

// Text after the last newline is a line too: "a\n" gives "a" and "", and empty text gives one
// empty line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  lines.push_back(text.substr(start));
  return lines;
}

// Our frames: the dotted form as the reports name them, the C++ form as the
// demangled stack does.
bool IsReporterFrame(const std::string& line) {
  return line.find("CrashlyticsService.") != std::string::npos ||
         line.find("CrashlyticsService::") != std::string::npos;
}

// Callers log their faults themselves: the mirror is an information line,
// so a fault stays one line in the log.
void Mirror(const std::string& line) { Dbg::Log(line); }

}  // namespace

CrashlyticsService::CrashlyticsService(FirebaseService* firebase, IUserService* user)
    : firebaseService(firebase), userService(user) {
  if (cloud::CloudClient* client = firebase->ConfiguredClient()) {
    reporter = std::make_unique<cloud::CrashReporter>(*client, engine::Engine::Current().config().dataDir);
  }
  firebase->SubscribeOnReady(FirebaseService::ReadyHandler(this, &CrashlyticsService::OnReady));
}

CrashlyticsService::~CrashlyticsService() {
  firebaseService->UnsubscribeOnReady(FirebaseService::ReadyHandler(this, &CrashlyticsService::OnReady));
  // The callback holds a plain `this`, so it must not outlive the object.
  if (logCallback != 0) engine::Log::RemoveMessageCallback(logCallback);
}

void CrashlyticsService::OnInit() { Status = ServiceStatus::INITIALIZED; }

void CrashlyticsService::OnDestroy() {
  if (logCallback != 0) engine::Log::RemoveMessageCallback(logCallback);
  // Zero means no callback, so the destructor does not remove it a second time.
  logCallback = 0;
  // A start already posted but not yet run finds the token gone and does nothing.
  alive.reset();
  Status = ServiceStatus::DESTROYED;
}

// May run on the readiness worker: the start handler runs on the main thread.
void CrashlyticsService::OnReady() {
  cloud::CloudClient* client = firebaseService->Client();
  if (client == nullptr) return;
  client->Post([this, weak = std::weak_ptr<int>(alive)] {
    if (weak.lock()) StartOnMain();
  });
}

void CrashlyticsService::StartOnMain() {
  // A second start would register another log callback and lose the first one's handle.
  if (started) return;
  started = true;
  if (reporter) reporter->Start();
  SetCustomKey("init_timestamp", NowMs());
  const std::string userId = userService->GetUserId();
  SetCustomKey("user_id", userId);
  if (reporter) reporter->SetUserId(userId);
  Log("App initialized", nullptr);
  logCallback =
      engine::Log::AddMessageCallback([this](std::string_view message, std::string_view stackTrace,
                                             engine::LogType type) { OnLogMessage(message, stackTrace, type); });
}

void CrashlyticsService::SetCustomKey(const std::string& key, const std::string& value) {
  if (reporter) reporter->SetCustomKey(key, value);
}

// Null or non-object keys still refresh "last_timestamp" and give empty text.
std::string CrashlyticsService::TakeKeys(const Json* keys) {
  SetCustomKey("last_timestamp", NowMs());
  std::string lines;
  if (keys == nullptr || !keys->is_object()) return lines;
  for (const auto& [key, value] : keys->items()) {
    const std::string text = ValueText(value);
    SetCustomKey(key, text);
    lines += "\n" + key + "=" + text;
  }
  return lines;
}

void CrashlyticsService::Log(const std::string& message, const Json* keys) {
  const std::string lines = TakeKeys(keys);
  if (reporter) reporter->Log(message);
  Dbg::Log(message + "\nKeys:\n" + lines);
}

void CrashlyticsService::Exception(const std::exception& exception, const Json* keys) {
  const std::string lines = TakeKeys(keys);
  if (reporter) reporter->RecordException(exception.what(), {});
  Mirror(std::string(exception.what()) + "\nKeys:\n" + lines);
}

void CrashlyticsService::Exception(const std::string& text, const Json* keys) {
  const std::string lines = TakeKeys(keys);
  // The trace is taken here, below the caller, so this class's own frames must be cut off.
  const std::string stack = CallerStack(cloud::CurrentStackTrace());
  if (reporter) reporter->RecordException(text, stack);
  Mirror(text + "\nStackTrace:\n" + stack + "\nKeys:\n" + lines);
}

std::string CrashlyticsService::CallerStack(const std::string& stack) {
  const std::vector<std::string> lines = Lines(stack);
  size_t skip = 2;
  for (size_t i = 2; i < lines.size(); ++i) {
    if (lines[i].empty() || IsReporterFrame(lines[i])) continue;
    skip = i;
    break;
  }
  std::string trace;
  for (size_t i = skip; i < lines.size(); ++i) trace += (i > skip ? "\n" : "") + lines[i];
  return trace;
}

void CrashlyticsService::OnLogMessage(std::string_view message, std::string_view stackTrace, engine::LogType type) {
  if (type != engine::LogType::Exception) return;
  ++noOfExceptions;
  SetCustomKey("numberOfExceptions", std::to_string(noOfExceptions));
  // Later exceptions only raise the counter key; the second sets it to "2" and records nothing
  // more.
  if (noOfExceptions != 1) return;
  const std::string text = "First exception in session.\nLog: " + std::string(message);
  Log(text + "\nStacktrace: " + std::string(stackTrace), nullptr);
  Exception(text + " | Stacktrace: " + std::string(stackTrace), nullptr);
}
