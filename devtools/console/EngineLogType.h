#pragma once

#include <cstdint>

// The engine's log kinds the console mirrors into its text, as flags.
enum class EngineLogType : int32_t {
  None = 0,
  Error = 1,  // errors and exceptions
  Warning = 2,
  Log = 4,  // information lines
};

constexpr EngineLogType operator|(EngineLogType a, EngineLogType b) {
  return static_cast<EngineLogType>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr EngineLogType operator&(EngineLogType a, EngineLogType b) {
  return static_cast<EngineLogType>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
