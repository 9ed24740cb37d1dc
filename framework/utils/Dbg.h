#pragma once

#include <atomic>
#include <cstdint>
#include <source_location>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/engine/Log.h"

// The single logging entry point. A line reads "[<frame>] [<CallerClass>]<message>";
// information lines are written only while `isLoggable` is on, and cost no
// formatting while it is off. The Async forms are for code off the main
// thread and print -1 for the frame.
class Dbg {
 public:
  using Where = std::source_location;

  static inline std::atomic<bool> isLoggable{false};

  static void Init() {}

  template <class T>
  static void Log(const T& message, Where where = Where::current()) {
    if (isLoggable.load(std::memory_order_relaxed)) Write(engine::LogSeverity::Info, Frame(), where, Text(message), {});
  }
  template <class T>
  static void Log(const T& message, std::string_view color, Where where = Where::current()) {
    if (isLoggable.load(std::memory_order_relaxed))
      Write(engine::LogSeverity::Info, Frame(), where, Text(message), color);
  }
  template <class T>
  static void LogAsync(const T& message, Where where = Where::current()) {
    if (isLoggable.load(std::memory_order_relaxed)) Write(engine::LogSeverity::Info, -1, where, Text(message), {});
  }
  template <class T>
  static void LogAsync(const T& message, std::string_view color, Where where = Where::current()) {
    if (isLoggable.load(std::memory_order_relaxed)) Write(engine::LogSeverity::Info, -1, where, Text(message), color);
  }
  template <class T>
  static void LogWarning(const T& message, Where where = Where::current()) {
    Write(engine::LogSeverity::Warning, Frame(), where, Text(message), {});
  }
  template <class T>
  static void LogWarningAsync(const T& message, Where where = Where::current()) {
    Write(engine::LogSeverity::Warning, -1, where, Text(message), {});
  }
  template <class T>
  static void LogError(const T& message, Where where = Where::current()) {
    Write(engine::LogSeverity::Error, Frame(), where, Text(message), {});
  }
  template <class T>
  static void LogErrorAsync(const T& message, Where where = Where::current()) {
    Write(engine::LogSeverity::Error, -1, where, Text(message), {});
  }

  // "[" + the class of the calling code + "]"; "[]" for a free function,
  // "[NoClass]" when the caller cannot be named.
  static std::string CurrentClass(Where where = Where::current());
  // The class name part of a compiler function signature.
  static std::string_view ClassOf(std::string_view functionSignature);

 private:
  static int64_t Frame();
  static void Write(engine::LogSeverity severity, int64_t frame, const Where& where, const std::string& message,
                    std::string_view color);

  template <class T>
  static std::string Text(const T& message) {
    if constexpr (std::is_same_v<T, std::nullptr_t>) {
      return {};
    } else if constexpr (std::is_same_v<T, bool>) {
      return message ? "True" : "False";
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      if constexpr (std::is_pointer_v<T>) {
        if (message == nullptr) return {};
      }
      return std::string(std::string_view(message));
    } else {
      std::ostringstream out;
      out << message;
      return out.str();
    }
  }
};
