/*
 * Pins down how CheckedCast turns doubles into integers and how CountUp behaves at the top of
 * int32_t. In plain C++, casting an out-of-range or NaN double and overflowing a signed integer
 * are both undefined, so the edges get fixed results here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "framework/utils/CheckedCast.h"

TEST(CheckedCast, CutsTowardZeroAndHoldsEveryDoubleToTheIntegersRange) {
  struct Case {
    double value;
    int64_t wide;
    int32_t narrow;
  };
  constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();
  constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin32 = std::numeric_limits<int32_t>::min();
  // NaN has no nearer limit and gives 0. The last row is 2^53, which a double holds exactly: it
  // passes unchanged into 64 bits but is held to the maximum in 32.
  const std::vector<Case> cases = {
      {2.9, 2, 2},
      {-2.9, -2, -2},
      {1e308, kMax64, kMax32},
      {9223372036854775808.0, kMax64, kMax32},  // 2^63, one past the top
      {-1e308, kMin64, kMin32},
      {std::numeric_limits<double>::infinity(), kMax64, kMax32},
      {-std::numeric_limits<double>::infinity(), kMin64, kMin32},
      {std::nan(""), 0, 0},
      {9007199254740992.0, 9007199254740992, kMax32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(CheckedCast<int64_t>(c.value), c.wide);
    EXPECT_EQ(CheckedCast<int32_t>(c.value), c.narrow);
  }
}

TEST(CheckedCast, ACountAtItsTopStaysThere) {
  int32_t count = 41;
  CountUp(count);
  EXPECT_EQ(count, 42);
  count = std::numeric_limits<int32_t>::max();
  CountUp(count);
  EXPECT_EQ(count, std::numeric_limits<int32_t>::max());
}
