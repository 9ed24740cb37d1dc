#include "devtools/console/VelkConsoleLogger.h"

#include "framework/utils/Dbg.h"

void VelkConsoleLogger::Log(const std::string& text) {
  text_ += text + "\n";
  lines_.push_back(text);
  Dbg::Log(text);
}

void VelkConsoleLogger::LogError(const std::string& text) {
  text_ += "<color=red>" + text + "</color>\n";
  lines_.push_back(text);
}

void VelkConsoleLogger::Clear() {
  VelkConsole::Logger().text_.clear();
  VelkConsole::Logger().lines_.clear();
}
