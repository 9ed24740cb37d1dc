#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <thread>

#include "platform/engine/Log.h"

namespace engine {

// The kind of a message as the main-thread callbacks hear it. Information
// lines are `Log`; asserts and exceptions reach the listeners as errors.
enum class LogType { Error, Assert, Warning, Log, Exception };

// The engine's log as the main thread hears it, beside the listeners that
// hear every line at once on the thread that wrote it (Log.h).
namespace Log {

// The stack trace is empty when the writer gave none.
using MessageCallback = std::function<void(std::string_view message, std::string_view stackTrace, LogType type)>;

// A line of any kind, to the console, the listeners and the callbacks.
void Write(LogType type, std::string_view line, std::string_view stackTrace);
inline void Assert(std::string_view line, std::string_view stackTrace = {}) {
  Write(LogType::Assert, line, stackTrace);
}
inline void Exception(std::string_view line, std::string_view stackTrace = {}) {
  Write(LogType::Exception, line, stackTrace);
}

// Callbacks hear every line on the main thread: a line written there at
// once, a line written on another thread at the start of the next frame, in
// the order written. While no engine runs there is no frame to wait for, and
// they hear each line at once on the thread that wrote it.
// Returns an id for RemoveMessageCallback.
int AddMessageCallback(MessageCallback callback);
void RemoveMessageCallback(int id);

// The engine names its thread while it runs (an empty id when it stops) and
// hands the lines of other threads over at the start of each frame; both
// hand over what is waiting.
void SetMainThread(std::thread::id id);
void DeliverQueued();
// Lines of other threads waiting for the next frame; past this many the
// newest are dropped and counted, so a stalled main thread cannot fill the
// memory.
inline constexpr size_t kMaxQueuedLines = 4096;

}  // namespace Log
}  // namespace engine
