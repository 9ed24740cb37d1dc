/*
 * Shortens numbers by dividing them by a power of 1000 and appending the suffix of that power. The
 * power comes from the logarithm, and the quotient is cut to two decimals before the pattern is
 * applied. Integers and floats are widened to double and share one pattern.
 */
#include "ui/utils/NumberExtensions.h"

#include <cmath>

#include "framework/utils/CompositeFormat.h"

namespace {

constexpr std::string_view kPattern = "0.##";

}  // namespace

const std::map<int, std::string>& NumberExtensions::Units() {
  static const std::map<int, std::string> units{{0, ""}, {1, "k"}, {2, "m"}, {3, "b"}, {4, "t"}};
  return units;
}

std::string NumberExtensions::FormatNumber(double value, std::string_view format) {
  // Fractions read 0 whatever the format, which also keeps the logarithm below from being
  // negative.
  if (value > -1 && value < 1) return "0";
  // No logarithm to take: shown as the pattern writes them.
  if (!std::isfinite(value)) return CompositeFormat::FormatDouble(value, format);
  // Values of -1 and below have no logarithm either: no suffix.
  const int k = value > 0 ? static_cast<int>(std::log(value) / std::log(1000.0)) : 0;
  const double p = std::pow(1000.0, k);
  std::string suffix;
  if (k < static_cast<int>(Units().size())) {
    suffix = Units().at(k);
  } else {
    // From k = 5 on, two letters count in base 26: 5 gives aa, 6 gives ab, 31 gives ba.
    suffix.push_back(static_cast<char>(CharA + (k - 5) / 26));
    suffix.push_back(static_cast<char>(CharA + (k - 5) % 26));
  }
  // For 1999 the quotient 1.999 becomes 199 and then 1.99, so the text is 1.99k, not 2k.
  const double n = std::floor(value / p * 100) / 100;
  return CompositeFormat::FormatDouble(n, format) + suffix;
}

std::string NumberExtensions::FormatNumber(int32_t value) { return FormatNumber(static_cast<double>(value), kPattern); }

std::string NumberExtensions::FormatNumber(int64_t value) { return FormatNumber(static_cast<double>(value), kPattern); }

std::string NumberExtensions::FormatNumber(float value) { return FormatNumber(static_cast<double>(value), kPattern); }

double NumberExtensions::Clamp(double val, double min, double max) {
  if (val < min) return min;
  if (val > max) return max;
  return val;
}
