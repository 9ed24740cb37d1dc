#pragma once

#include <string>
#include <string_view>

#include "devtools/console/EngineLogType.h"
#include "framework/utils/Event.h"
#include "platform/engine/LogCallback.h"
#include "ui/utils/ConsoleLog.h"

// The developer console's whole text: a banner, every line the console and
// the game write, and the engine's messages of the mirrored kinds. It is the
// core's console log while it lives, and it writes nothing to the engine's
// log, which it mirrors. Main thread only.
class VelkConsoleLogger final : public IConsoleLog {
 public:
  // Raised after every change with the whole text; handlers get a reference,
  // so no subscriber costs a copy.
  Event<const VelkConsoleLogger&, const std::string&> OnLogChanged;

  explicit VelkConsoleLogger(EngineLogType engineLogTypes = EngineLogType::Error);
  ~VelkConsoleLogger() override;
  VelkConsoleLogger(const VelkConsoleLogger&) = delete;
  VelkConsoleLogger& operator=(const VelkConsoleLogger&) = delete;

  void Log(const std::string& message) override;
  void LogError(const std::string& message) override;
  // Empties the console's own text (the command `clear`).
  static void Clear();

  const std::string& Content() const { return text_; }
  // True when every flag of `type` is mirrored.
  bool IsLogLevel(EngineLogType type) const { return (engineLogType_ & type) == type; }
  EngineLogType engineLogTypes() const { return engineLogType_; }
  void SetEngineLogTypes(EngineLogType types) { engineLogType_ = types; }

  // The engine's main-thread log callback.
  void ApplicationOnLogMessageReceived(std::string_view message, std::string_view stackTrace, engine::LogType type);

 private:
  void Append(std::string_view text);

  std::string text_;
  EngineLogType engineLogType_;
  int callbackId_ = 0;
  // A logger made beside the console's own (a test's) gives the place back.
  IConsoleLog* previousConsole_ = nullptr;
};

// The one logger is reached through the console.
#include "devtools/console/VelkConsole.h"
