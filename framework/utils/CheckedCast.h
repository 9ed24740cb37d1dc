#pragma once

#include <cmath>
#include <limits>
#include <type_traits>

// A double as an integer without undefined behaviour: cut toward zero as
// the plain cast, NaN gives 0, and a value beyond the integer's range gives
// its nearest end.
template <class I>
I CheckedCast(double value) {
  static_assert(std::is_integral_v<I>);
  if (std::isnan(value)) return 0;
  // The double nearest the top may round up past it, so the test is >=.
  if (value >= static_cast<double>(std::numeric_limits<I>::max())) return std::numeric_limits<I>::max();
  if (value <= static_cast<double>(std::numeric_limits<I>::min())) return std::numeric_limits<I>::min();
  return static_cast<I>(value);
}

// One more of a count that a save may hold at its top: it stays there, where
// a plain increment would be undefined behaviour.
template <class I>
void CountUp(I& count) {
  static_assert(std::is_integral_v<I>);
  if (count < std::numeric_limits<I>::max()) ++count;
}
