#pragma once

#include <chrono>
#include <cstdint>
#include <string>

// Byte counts and time spans as short texts for people ("1.5 KB",
// "1.5 minutes"), with at most two decimals and no trailing zeros.
class ReadableUtils {
 public:
  // A negative size is std::invalid_argument.
  static std::string GetReadableBytes(int64_t sizeInBytes);
  static std::string GetReadableTimeSpan(std::chrono::duration<double, std::milli> span);
};
