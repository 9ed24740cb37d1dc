#include "platform/engine/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

const char* ToString(LogSeverity severity) {
  switch (severity) {
    case LogSeverity::Info: return "info";
    case LogSeverity::Warning: return "warning";
    case LogSeverity::Error: return "error";
  }
  return "?";
}

namespace {

struct LogState {
  std::recursive_mutex mutex;  // a listener may log in turn
  std::vector<std::pair<int, Log::Listener>> listeners;
  int nextId = 1;
  bool console = true;
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

namespace Log {

void Write(LogSeverity severity, std::string_view line) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.console) {
    std::FILE* out = severity == LogSeverity::Info ? stdout : stderr;
    std::fprintf(out, "%s%.*s\n", severity == LogSeverity::Info ? "" : (severity == LogSeverity::Warning ? "W " : "E "),
                 static_cast<int>(line.size()), line.data());
    std::fflush(out);
  }
  for (auto& [id, listener] : s.listeners) listener(severity, line);
}

int AddListener(Listener listener) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.listeners.emplace_back(s.nextId, std::move(listener));
  return s.nextId++;
}

void RemoveListener(int id) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.listeners, [id](const auto& entry) { return entry.first == id; });
}

void SetConsoleOutput(bool enabled) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.console = enabled;
}

}  // namespace Log
}  // namespace engine
