#pragma once

#include <string>
#include <vector>

// The developer console's log. The console itself (its window, commands and
// suggestions) is not built yet; its log keeps the lines and writes each to
// the information log.
class VelkConsoleLogger {
 public:
  void Log(const std::string& text);
  const std::vector<std::string>& lines() const { return lines_; }
  void Clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
};

class VelkConsole {
 public:
  // Created on first use.
  static VelkConsoleLogger& Logger();
};
