#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

// The short amount texts of counters, prices and rewards: the number below a
// thousand, then thousands, millions, billions and trillions with a letter,
// then aa, ab and on. Decimals are cut, never rounded up.
class NumberExtensions {
 public:
  static constexpr int CharA = 'a';
  static const std::map<int, std::string>& Units();

  // `format` is a number pattern such as "0.##" or "0".
  static std::string FormatNumber(double value, std::string_view format);
  static std::string FormatNumber(int32_t value);
  static std::string FormatNumber(int64_t value);
  static std::string FormatNumber(float value);

  static double Clamp(double val, double min, double max);
};
