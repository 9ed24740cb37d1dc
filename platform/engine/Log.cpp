#include "platform/engine/Log.h"

#include <cstdio>
#include <mutex>
#include <string>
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
  LogSeverity consoleLeast = LogSeverity::Info;
};

LogState& State() {
  static LogState state;
  return state;
}

// The length of the style tag that starts `text`, or 0.
size_t StyleTagLength(std::string_view text) {
  if (text.size() < 3 || text[0] != '<') return 0;
  const size_t close = text.find('>');
  if (close == std::string_view::npos) return 0;
  std::string_view name = text.substr(1, close - 1);
  if (!name.empty() && name[0] == '/') name.remove_prefix(1);
  if (const size_t eq = name.find('='); eq != std::string_view::npos) {
    if (text[1] == '/') return 0;
    name = name.substr(0, eq);
    if (name != "color" && name != "size") return 0;
    return close + 1;
  }
  return name == "color" || name == "size" || name == "b" || name == "i" || name == "u" ? close + 1 : 0;
}

}  // namespace

namespace Log {

void Write(LogSeverity severity, std::string_view line) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.console && severity >= s.consoleLeast) {
    std::FILE* out = severity == LogSeverity::Info ? stdout : stderr;
    const std::string plain = PlainText(line);
    std::fprintf(out, "%s%.*s\n", severity == LogSeverity::Info ? "" : (severity == LogSeverity::Warning ? "W " : "E "),
                 static_cast<int>(plain.size()), plain.data());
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

void SetConsoleSeverity(LogSeverity least) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.consoleLeast = least;
}

std::string PlainText(std::string_view line) {
  std::string out;
  out.reserve(line.size());
  for (size_t i = 0; i < line.size();) {
    if (const size_t tag = line[i] == '<' ? StyleTagLength(line.substr(i)) : 0; tag > 0) {
      i += tag;
    } else {
      out.push_back(line[i++]);
    }
  }
  return out;
}

}  // namespace Log
}  // namespace engine
