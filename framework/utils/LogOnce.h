#pragma once

#include <string>

#include "framework/utils/Dbg.h"

// Warnings logged the first time their text comes in a run of the engine:
// for a fault met again on every visit (an id that names nothing), so the
// log shows it once and the next one stands out. A new run, or test, logs
// them again.
class LogOnce {
 public:
  static void Warning(const std::string& text, Dbg::Where where = Dbg::Where::current()) {
    if (FirstInRun(text)) Dbg::LogWarning(text, where);
  }

 private:
  // Always true without an engine, or off the main thread.
  static bool FirstInRun(const std::string& text);
};
