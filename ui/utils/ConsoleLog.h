#pragma once

#include <string>

// Where developer-facing lines go: the developer console implements it and
// installs itself once it exists, so the UI writes to it without depending
// on the developer tools.
class IConsoleLog {
 public:
  virtual ~IConsoleLog() = default;
  virtual void Log(const std::string& text) = 0;
};

namespace ConsoleLog {

// Null takes the console away again.
void Install(IConsoleLog* console);
// To the installed console, or without one to the information log, as the
// console itself would also write it.
void Write(const std::string& text);

}  // namespace ConsoleLog
