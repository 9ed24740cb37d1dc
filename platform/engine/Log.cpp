#include "platform/engine/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/SafeText.h"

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

// How one byte that may not stand in a line is written.
std::string Escaped(unsigned char c) {
  switch (c) {
    case '\n': return "\\n";
    case '\r': return "\\r";
    case '\t': return "\\t";
    case '\0': return "\\0";
    default: break;
  }
  constexpr const char* kHex = "0123456789ABCDEF";
  return std::string{'\\', 'x', kHex[c >> 4], kHex[c & 0xF]};
}

}  // namespace

size_t Utf8SequenceAt(std::string_view text) {
  if (text.empty()) return 0;
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) return 1;
  size_t length = 0;
  // The allowed range of the second byte narrows for the leads that would
  // otherwise admit overlong forms, surrogates or values past U+10FFFF.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  const auto second = static_cast<unsigned char>(text[1]);
  if (second < low || second > high) return 0;
  for (size_t k = 2; k < length; ++k)
    if ((static_cast<unsigned char>(text[k]) & 0xC0) != 0x80) return 0;
  return length;
}

std::string SafeText(std::string_view text, size_t limit) {
  std::string out;
  out.reserve(std::min(text.size(), limit));
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::string_view piece;
    std::string escaped;
    if (c >= 0x20 && c < 0x7F) {
      piece = text.substr(i, 1);
    } else if (const size_t length = c >= 0x80 ? Utf8SequenceAt(text.substr(i)) : 0; length > 0) {
      piece = text.substr(i, length);
    } else {
      escaped = Escaped(c);
      piece = escaped;
    }
    if (out.size() + piece.size() > limit) {
      out += "... (" + std::to_string(text.size() - i) + " more bytes)";
      break;
    }
    out += piece;
    i += escaped.empty() ? piece.size() : 1;
  }
  return out;
}

namespace Log {

void Write(LogSeverity severity, std::string_view text) {
  // Every line, also a listener's, is one line of valid UTF-8 and bounded.
  const std::string line = SafeText(text);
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
