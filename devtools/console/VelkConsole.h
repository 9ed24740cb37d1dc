#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "devtools/console/ConsoleCommand.h"
#include "devtools/console/VelkConsoleBuilder.h"
#include "devtools/console/VelkConsoleLogger.h"

// The developer console: commands and values registered by a table, typed
// lines that run them, the last inputs kept across runs, and the lists the
// screen offers. One per process, main thread only.
class VelkConsole {
 public:
  static constexpr const char* Version = "1.1.2";
  static constexpr const char* kHistoryKey = "velk_console_history";
  static constexpr size_t kHistorySize = 20;

  using RegisterAll = std::function<void(VelkConsoleBuilder& builder)>;

  // What the console's screen does; empty until the screen exists.
  struct ViewHooks {
    std::function<void(VelkConsole&)> createTrigger;  // the last step of Initialize
    std::function<void(VelkConsole&)> toggle;
    std::function<void(VelkConsole&)> destroy;  // the trigger and the screen
  };
  static ViewHooks& Hooks();

  // Created on first use, with nothing registered.
  static VelkConsole& Instance();
  // Created on first use and installed as the core's console log; it stays
  // for the whole run, apart from any console.
  static VelkConsoleLogger& Logger();
  // Ends the console; the next Instance is a fresh one.
  static void Destroy();

  // Runs the registration table, adds the settings' aliases, sorts the quick
  // access, loads the history and makes the trigger. A name registered twice
  // or a stored history that does not read throws, and what follows is not
  // done.
  void Initialize(const RegisterAll& registerAll);
  void Execute(const std::string& line);
  void ExecuteQuickAccess(const std::string& category, int32_t index);
  const std::vector<velk::QuickAccess>* GetQuickAccesses(const std::string& category) const;
  std::vector<std::string> GetQuickAccessCategories() const;

  void SaveHistory();
  void LoadHistory();
  void AddToHistory(const std::string& line);
  const std::vector<std::string>& GetHistory() const { return history_; }

  // Command names, then property names, holding `id`.
  std::vector<std::string> GetCommands(const std::string& id) const;
  std::optional<std::vector<std::string>> GetParameterAutoComplete(const std::string& commandId, int32_t parameterIndex,
                                                                   const std::string& text) const;
  void Toggle();

  const velk::ConsoleRegistry& registry() const { return registry_; }

  // The built-in commands.
  static void Help(const std::string& cmd);
  static std::vector<std::string> CommandAutoComplete(const std::string& text);
  static void CmdList();
  static void ClearCommandHistory();
  static void Print(const std::string& text);

 private:
  velk::ConsoleRegistry registry_;
  std::vector<std::string> history_;
};
