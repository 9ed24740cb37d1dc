#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogSeverity { Info, Warning, Error };

const char* ToString(LogSeverity severity);

// The engine's log. Accepts lines from any thread; each line, made safe by
// SafeText, goes to every listener in turn, and to the console (information
// to stdout, the rest to stderr) as plain text, unless that is switched off.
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
// The least severity the console shows; listeners still hear every line.
void SetConsoleSeverity(LogSeverity least);

// The line without the rich-text style tags (<color=…>, <size=…>, <b>, <i>,
// <u> and their ends), as a plain-text sink shows it; any other text in
// angle brackets stays.
std::string PlainText(std::string_view line);

}  // namespace Log
}  // namespace engine
