#include "devtools/console/VelkConsoleLogger.h"

#include "framework/utils/Dbg.h"

void VelkConsoleLogger::Log(const std::string& text) {
  lines_.push_back(text);
  Dbg::Log(text);
}

VelkConsoleLogger& VelkConsole::Logger() {
  static VelkConsoleLogger logger;
  static const bool installed = (ConsoleLog::Install(&logger), true);
  (void)installed;
  return logger;
}
