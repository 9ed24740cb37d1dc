/*
 * Routes lines to one process-wide console pointer, or to Dbg while that is null.
 */
#include "ui/utils/ConsoleLog.h"

#include <utility>

#include "framework/utils/Dbg.h"

namespace {

// Holds a bare pointer and owns nothing, so a console must be uninstalled before it is destroyed.
IConsoleLog*& Installed() {
  static IConsoleLog* console = nullptr;
  return console;
}

}  // namespace

namespace ConsoleLog {

IConsoleLog* Install(IConsoleLog* console) { return std::exchange(Installed(), console); }

void Uninstall(IConsoleLog* console, IConsoleLog* previous) {
  // A console that has since been replaced leaves the newer one installed.
  if (Installed() == console) Installed() = previous;
}

void Write(const std::string& text) {
  if (IConsoleLog* console = Installed())
    console->Log(text);
  else
    Dbg::Log(text);
}

void WriteError(const std::string& text) {
  if (IConsoleLog* console = Installed())
    console->LogError(text);
  else
    Dbg::LogError(text);
}

}  // namespace ConsoleLog
