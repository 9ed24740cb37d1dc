#include "framework/utils/ReadableUtils.h"

#include <array>
#include <cstdio>
#include <stdexcept>
#include <string_view>

namespace {

// The "##.##" number form: up to two decimals, none shown when they round to
// zero, and no leading zero before the point.
std::string Format(double value, std::string_view unit) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  std::string text = buffer;
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  if (text == "0" || text == "-0")
    text.clear();
  else if (text.starts_with("0."))
    text.erase(0, 1);
  return text + " " + std::string(unit);
}

}  // namespace

std::string ReadableUtils::GetReadableBytes(int64_t sizeInBytes) {
  static constexpr std::array<std::string_view, 9> kUnits = {"bytes", "KB", "MB", "GB", "TB", "PB", "EB", "ZB", "YB"};
  if (sizeInBytes < 0) throw std::invalid_argument("A byte count cannot be negative: " + std::to_string(sizeInBytes));
  if (sizeInBytes == 0) return "0 bytes";
  // The whole logarithm to base 1024, counted exactly rather than through a
  // floating-point log that can land just below a power.
  size_t unit = 0;
  double scale = 1;
  for (int64_t rest = sizeInBytes; rest >= 1024 && unit + 1 < kUnits.size(); rest /= 1024) {
    ++unit;
    scale *= 1024;
  }
  return Format(static_cast<double>(sizeInBytes) / scale, kUnits[unit]);
}

std::string ReadableUtils::GetReadableTimeSpan(std::chrono::duration<double, std::milli> span) {
  const double milliseconds = span.count();
  if (!(milliseconds >= 1)) return "less than 1 millisecond";
  const double seconds = milliseconds / 1000;
  const double minutes = seconds / 60;
  const double hours = minutes / 60;
  const double days = hours / 24;
  if (days >= 1) return Format(days, "days");
  if (hours >= 1) return Format(hours, "hours");
  if (minutes >= 1) return Format(minutes, "minutes");
  if (seconds >= 1) return Format(seconds, "seconds");
  return Format(milliseconds, "milliseconds");
}
