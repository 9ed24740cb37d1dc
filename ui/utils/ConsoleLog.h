#pragma once

#include <string>

// Where developer-facing lines go: the developer console implements it and
// installs itself once it exists, so the UI writes to it without depending
// on the developer tools.
class IConsoleLog {
 public:
  virtual ~IConsoleLog() = default;
  virtual void Log(const std::string& text) = 0;
  // Shown as an error line (red).
  virtual void LogError(const std::string& text) = 0;
};

namespace ConsoleLog {

// Null takes the console away again. Returns the console installed before.
IConsoleLog* Install(IConsoleLog* console);
// When `console` is the installed one, puts `previous` back in its place.
void Uninstall(IConsoleLog* console, IConsoleLog* previous);
// To the installed console, or without one to the information log, so that
// the line is not lost.
void Write(const std::string& text);
// An error line: to the installed console, or without one to the error log.
void WriteError(const std::string& text);

}  // namespace ConsoleLog
