/*
 * Gathers console lines and engine messages into one string and tells subscribers after each
 * change. Construction writes the banner, hooks the engine's log callback and installs the object
 * as the console log; destruction undoes the last two. Engine messages pass the type filter, get a
 * time stamp and then take the same path as the console's own lines, through Append.
 */
#include "devtools/console/VelkConsoleLogger.h"

#include "framework/utils/DateTime.h"
#include "platform/engine/Concat.h"
#include "platform/engine/Engine.h"

namespace {

constexpr std::string_view kVersion = "1.1.2";

// The general date-and-time form, month first: "12/30/2026 12:00:00", from
// the engine's clock (UTC).
std::string EngineNow() {
  // Without a current engine the time is 0, which prints as "01/01/1970 00:00:00".
  const double now = engine::Engine::HasCurrent() ? engine::Engine::Current().wallClock().Now() : 0;
  const std::string iso = DateTime::FromUnixSeconds(now).ToIsoString();  // "2026-12-30T12:00:00Z"
  // Offsets count from the first dash, at 4 in the sample: month at 5, day at 8, time at 11 for 8
  // characters, which drops the "Z".
  const size_t year = iso.find('-');
  return engine::Concat(iso.substr(year + 1, 2), "/", iso.substr(year + 4, 2), "/", iso.substr(0, year), " ",
                        iso.substr(year + 7, 8));
}

}  // namespace

VelkConsoleLogger::VelkConsoleLogger(EngineLogType engineLogTypes) {
  const engine::Application standalone;
  const engine::Application& app = engine::Engine::HasCurrent() ? engine::Engine::Current().application() : standalone;
  text_ = engine::Concat("\n\n\n<b><color=#ED184A>Velk Console v", kVersion, "</color></b>\n", app.productName, " - ",
                         app.version,
                         "\n\ntype 'cmdlist' to see all commands\ntype 'help <cmd>' to see info about <cmd>\n\n");
  OnLogChanged.Raise(*this, text_);
  callbackId_ = engine::Log::AddMessageCallback(
      [this](std::string_view message, std::string_view stackTrace, engine::LogType type) {
        ApplicationOnLogMessageReceived(message, stackTrace, type);
      });
  engineLogType_ = engineLogTypes;
  previousConsole_ = ConsoleLog::Install(this);
}

VelkConsoleLogger::~VelkConsoleLogger() {
  // The callback captures `this`, so it must be gone before the object is.
  engine::Log::RemoveMessageCallback(callbackId_);
  ConsoleLog::Uninstall(this, previousConsole_);
}

void VelkConsoleLogger::Append(std::string_view text) {
  text_ += text;
  text_ += '\n';
  OnLogChanged.Raise(*this, text_);
}

void VelkConsoleLogger::Log(const std::string& message) { Append(message); }

void VelkConsoleLogger::LogError(const std::string& message) {
  // Written straight to the text so that Append adds the closing tag and line feed and raises the
  // event once, for the finished line.
  text_ += "<color=red>";
  text_ += message;
  Append("</color>");
}

void VelkConsoleLogger::Clear() {
  // Being static, it reaches the logger through the console. The banner goes too, and subscribers
  // receive an empty text.
  VelkConsoleLogger& logger = VelkConsole::Logger();
  logger.text_.clear();
  logger.OnLogChanged.Raise(logger, logger.text_);
}

void VelkConsoleLogger::ApplicationOnLogMessageReceived(std::string_view message, std::string_view stackTrace,
                                                        engine::LogType type) {
  switch (type) {
    case engine::LogType::Error:
    case engine::LogType::Exception:
      // Exceptions share the Error flag, and only this branch adds the stack trace.
      if (IsLogLevel(EngineLogType::Error))
        LogError(engine::Concat("[Engine] [", EngineNow(), "]\n", message, "\n", stackTrace));
      break;
    case engine::LogType::Warning:
      if (IsLogLevel(EngineLogType::Warning)) Log(engine::Concat("[Engine] [", EngineNow(), "]\n", message));
      break;
    case engine::LogType::Log:
      if (IsLogLevel(EngineLogType::Log)) Log(engine::Concat("[Engine] [", EngineNow(), "]\n", message));
      break;
    case engine::LogType::Assert: break;  // never mirrored
  }
}
