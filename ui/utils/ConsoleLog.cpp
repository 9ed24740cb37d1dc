#include "ui/utils/ConsoleLog.h"

#include "framework/utils/Dbg.h"

namespace {

IConsoleLog*& Installed() {
  static IConsoleLog* console = nullptr;
  return console;
}

}  // namespace

namespace ConsoleLog {

void Install(IConsoleLog* console) { Installed() = console; }

void Write(const std::string& text) {
  if (IConsoleLog* console = Installed())
    console->Log(text);
  else
    Dbg::Log(text);
}

}  // namespace ConsoleLog
