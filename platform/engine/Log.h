#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogSeverity { Info, Warning, Error };

const char* ToString(LogSeverity severity);

// The engine's log. Accepts lines from any thread; each line goes to every
// listener in turn, and to stderr unless that is switched off.
namespace Log {

using Listener = std::function<void(LogSeverity, std::string_view)>;

void Write(LogSeverity severity, std::string_view line);
inline void Info(std::string_view line) { Write(LogSeverity::Info, line); }
inline void Warning(std::string_view line) { Write(LogSeverity::Warning, line); }
inline void Error(std::string_view line) { Write(LogSeverity::Error, line); }

// Returns an id for RemoveListener.
int AddListener(Listener listener);
void RemoveListener(int id);
void SetConsoleOutput(bool enabled);

}  // namespace Log
}  // namespace engine
