/*
 * Turns each message into bounded, escaped text and passes it along two routes. Listeners and the
 * console get it at once on the writing thread, under one recursive mutex. Message callbacks get
 * it on the main thread: a line from another thread is queued until DeliverQueued runs there, and
 * while no main thread is set the writer delivers it itself. Callbacks run with no lock of this
 * code's callback side held, so they may log, register or unregister.
 */
#include "platform/engine/Log.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/LogCallback.h"
#include "platform/engine/SafeText.h"

namespace engine {

const char* ToString(LogSeverity severity) {
  switch (severity) {
    case LogSeverity::Info: return "info";
    case LogSeverity::Warning: return "warning";
    case LogSeverity::Error: return "error";
  }
  // Reached only by a value cast from outside the enum.
  return "?";
}

namespace {

// A line of another thread, waiting for the main thread.
struct QueuedLine {
  LogType type;
  std::string message;
  std::string stackTrace;
};

struct LogState {
  std::recursive_mutex mutex;  // a listener may log in turn
  std::vector<std::pair<int, Log::Listener>> listeners;
  int nextId = 1;
  bool console = true;
  LogSeverity consoleLeast = LogSeverity::Info;

  // The main-thread side, under a lock of its own that no call runs under.
  std::mutex callbackMutex;
  // Shared so that a delivery calls a callback without holding the lock; a
  // callback removed during a delivery is emptied and swept after it.
  std::vector<std::pair<int, std::shared_ptr<const Log::MessageCallback>>> callbacks;
  int nextCallbackId = 1;
  // Number of deliveries in progress, nested ones included. While it is above zero no entry is
  // erased from `callbacks`, so indices into it stay valid.
  int delivering = 0;
  // The empty id means that no engine runs; lines are then not queued.
  std::thread::id mainThread;
  std::vector<QueuedLine> queue;
  // Lines refused by a full queue since the last hand-over.
  size_t dropped = 0;
};

// Never destroyed: objects that outlive the statics of this file may still
// log or unsubscribe while the program ends.
LogState& State() {
  static LogState* state = new LogState;
  return *state;
}

LogSeverity SeverityOf(LogType type) {
  switch (type) {
    case LogType::Log: return LogSeverity::Info;
    case LogType::Warning: return LogSeverity::Warning;
    case LogType::Error:
    case LogType::Assert:
    case LogType::Exception: break;
  }
  return LogSeverity::Error;
}

// Not a full inverse of SeverityOf: an assert becomes Error there and would come back as a plain
// error, so Write carries the LogType itself.
LogType TypeOf(LogSeverity severity) {
  switch (severity) {
    case LogSeverity::Info: return LogType::Log;
    case LogSeverity::Warning: return LogType::Warning;
    case LogSeverity::Error: break;
  }
  return LogType::Error;
}

// A stack trace keeps its line breaks; each of its lines is made safe.
std::string SafeLines(std::string_view text) {
  std::string out;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    out += SafeText(text.substr(0, end));
    // Only a break that was in the text is put back, so a last line without one gains none.
    if (end == std::string_view::npos) break;
    out += '\n';
    text.remove_prefix(end + 1);
  }
  return out;
}

// Calls the callbacks registered when it starts, in registration order.
void Deliver(LogState& s, std::string_view message, std::string_view stackTrace, LogType type) {
  size_t count = 0;
  {
    std::lock_guard lock(s.callbackMutex);
    // Taken in the same locked step as the counter, so no sweep can shrink the list below this
    // count. Callbacks added during the delivery lie past it and first hear the next line.
    count = s.callbacks.size();
    ++s.delivering;
  }
  struct Sweep {
    LogState& s;
    // A destructor, so that the count also falls when a callback throws. Only the outermost
    // delivery sweeps, as an inner one would shift the entries its caller still indexes.
    ~Sweep() {
      std::lock_guard lock(s.callbackMutex);
      if (--s.delivering == 0) std::erase_if(s.callbacks, [](const auto& entry) { return !entry.second; });
    }
  } sweep{s};
  for (size_t i = 0; i < count; ++i) {
    std::shared_ptr<const Log::MessageCallback> callback;
    {
      std::lock_guard lock(s.callbackMutex);
      // The copy keeps the function alive even if it removes itself while running. Access is by
      // index because a callback that registers another may reallocate the vector.
      callback = s.callbacks[i].second;
    }
    if (callback) (*callback)(message, stackTrace, type);
  }
}

// The length of the style tag that starts `text`, or 0.
size_t StyleTagLength(std::string_view text) {
  // The shortest tag, <b>, has three characters. For "<color=red>x" the result is 11, the length
  // up to and including the bracket.
  if (text.size() < 3 || text[0] != '<') return 0;
  const size_t close = text.find('>');
  if (close == std::string_view::npos) return 0;
  std::string_view name = text.substr(1, close - 1);
  if (!name.empty() && name[0] == '/') name.remove_prefix(1);
  if (const size_t eq = name.find('='); eq != std::string_view::npos) {
    // An end tag takes no value, so "</color=red>" stays as text, and so does "<b=1>" by the name
    // check below.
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
  // Two hexadecimal digits, high half first: byte 0x1B becomes \x1B.
  return std::string{'\\', 'x', kHex[c >> 4], kHex[c & 0xF]};
}

}  // namespace

// Length in bytes of the well-formed sequence at the start of the text, or 0 when it is empty,
// malformed or cut short. C3 A9 gives 2; E0 80 80 gives 0, because after E0 the second byte must
// be at least A0.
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
    // A stray continuation byte, C0 and C1 (always overlong), or a lead above F4.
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
    // Pieces are added whole, so the limit never splits a character or an escape. With limit 4,
    // "abcé" (5 bytes) becomes "abc... (2 more bytes)"; the note itself comes on top of the limit.
    if (out.size() + piece.size() > limit) {
      out += "... (" + std::to_string(text.size() - i) + " more bytes)";
      break;
    }
    out += piece;
    // An escape stands for one input byte, however many characters it wrote.
    i += escaped.empty() ? piece.size() : 1;
  }
  return out;
}

namespace Log {

void Write(LogSeverity severity, std::string_view text) { Write(TypeOf(severity), text, {}); }

void Write(LogType type, std::string_view text, std::string_view stackTrace) {
  // Every line, also a listener's, is one line of valid UTF-8 and bounded.
  std::string line = SafeText(text);
  const LogSeverity severity = SeverityOf(type);
  LogState& s = State();
  {
    std::lock_guard lock(s.mutex);
    // Relies on the enum's order, Info < Warning < Error.
    if (s.console && severity >= s.consoleLeast) {
      std::FILE* out = severity == LogSeverity::Info ? stdout : stderr;
      // Only the console loses the style tags; listeners and callbacks receive them.
      const std::string plain = PlainText(line);
      std::fprintf(out, "%s%.*s\n",
                   severity == LogSeverity::Info ? "" : (severity == LogSeverity::Warning ? "W " : "E "),
                   static_cast<int>(plain.size()), plain.data());
      std::fflush(out);
    }
    for (auto& [id, listener] : s.listeners) listener(severity, line);
  }
  std::string stack;
  {
    std::lock_guard lock(s.callbackMutex);
    // With no callback registered nothing is queued, so one added later does not hear earlier
    // lines.
    if (s.callbacks.empty()) return;
    stack = SafeLines(stackTrace);
    const std::thread::id main = s.mainThread;
    if (main != std::thread::id{} && main != std::this_thread::get_id()) {
      if (s.queue.size() < kMaxQueuedLines)
        s.queue.push_back({type, std::move(line), std::move(stack)});
      else
        ++s.dropped;
      return;
    }
  }
  // The lock is released by now; a callback that logs would otherwise lock a non-recursive mutex
  // twice.
  Deliver(s, line, stack, type);
}

int AddListener(Listener listener) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.listeners.emplace_back(s.nextId, std::move(listener));
  return s.nextId++;
}

// Write holds this mutex while it calls listeners, so a removal from another thread waits for that
// write, and the listener is not called after the return.
void RemoveListener(int id) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.listeners, [id](const auto& entry) { return entry.first == id; });
}

int AddMessageCallback(MessageCallback callback) {
  LogState& s = State();
  std::lock_guard lock(s.callbackMutex);
  s.callbacks.emplace_back(s.nextCallbackId, std::make_shared<const MessageCallback>(std::move(callback)));
  return s.nextCallbackId++;
}

// Does not wait: a delivery on another thread that has already copied the callback may still call
// it once.
void RemoveMessageCallback(int id) {
  LogState& s = State();
  std::lock_guard lock(s.callbackMutex);
  for (auto& entry : s.callbacks)
    if (entry.first == id) entry.second.reset();
  if (s.delivering == 0) std::erase_if(s.callbacks, [](const auto& entry) { return !entry.second; });
}

void SetMainThread(std::thread::id id) {
  // Comes before the change of id, because DeliverQueued does nothing on a thread other than the
  // one currently named.
  DeliverQueued();
  LogState& s = State();
  std::lock_guard lock(s.callbackMutex);
  s.mainThread = id;
}

void DeliverQueued() {
  LogState& s = State();
  std::vector<QueuedLine> lines;
  size_t dropped = 0;
  {
    std::lock_guard lock(s.callbackMutex);
    if (s.mainThread != std::this_thread::get_id() && s.mainThread != std::thread::id{}) return;
    // Swapped out so that callbacks run unlocked; lines queued meanwhile wait for the next call.
    lines.swap(s.queue);
    dropped = std::exchange(s.dropped, 0);
  }
  size_t next = 0;
  try {
    for (; next < lines.size(); ++next) Deliver(s, lines[next].message, lines[next].stackTrace, lines[next].type);
  } catch (...) {
    // What a failing callback left undelivered waits for the next frame.
    std::lock_guard lock(s.callbackMutex);
    // The line that threw is not repeated. If the third of five lines throws, the fourth and fifth
    // go back in front of newer ones, which keeps the order written.
    s.queue.insert(s.queue.begin(), std::make_move_iterator(lines.begin() + static_cast<std::ptrdiff_t>(next + 1)),
                   std::make_move_iterator(lines.end()));
    s.dropped += dropped;
    throw;
  }
  if (dropped > 0)
    Write(LogType::Warning, std::to_string(dropped) + " log lines of other threads were dropped before this frame", {});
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

// A bracket that starts no known tag is copied and the scan goes on behind it: "a<b>c</b> < d"
// becomes "ac < d".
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
