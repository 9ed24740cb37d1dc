#pragma once

#include <string>
#include <vector>

#include "ui/utils/ConsoleLog.h"

// The developer console's log: its whole text, and its lines one by one.
class VelkConsoleLogger final : public IConsoleLog {
 public:
  void Log(const std::string& text) override;
  void LogError(const std::string& text);
  // Empties the console's own log.
  static void Clear();
  const std::string& Content() const { return text_; }
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::string text_;
  std::vector<std::string> lines_;
};

// Where the console's own log is reached.
#include "devtools/console/VelkConsole.h"
