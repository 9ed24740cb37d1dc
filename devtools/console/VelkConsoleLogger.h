#pragma once

#include <string>
#include <vector>

#include "ui/utils/ConsoleLog.h"

// The developer console's log. The console itself (its window, commands and
// suggestions) is not built yet; its log keeps the lines and writes each to
// the information log.
class VelkConsoleLogger final : public IConsoleLog {
 public:
  void Log(const std::string& text) override;
  const std::vector<std::string>& lines() const { return lines_; }
  void Clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
};

class VelkConsole {
 public:
  // Created on first use, and installed as the UI's console log.
  static VelkConsoleLogger& Logger();
};
