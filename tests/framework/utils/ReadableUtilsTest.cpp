/*
 * Checks the texts made for byte counts and time spans: the unit is chosen first, then the number
 * is rounded to at most two decimals. Rounding never moves a value to the next unit, so 999.999 ms
 * reads as 1000 milliseconds. Negative byte counts throw, but negative spans read like very short
 * ones.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

#include "framework/utils/ReadableUtils.h"

using namespace std::chrono_literals;

TEST(ReadableUtils, BytesUseTheWholeLogarithmAndTwoDecimalsAtMost) {
  struct Case {
    int64_t size;
    const char* text;
  };
  // 1100 / 1024 = 1.074 gives 1.07 KB, and INT64_MAX is just under 2^63, so 2^63 / 2^60 gives 8
  // EB.
  const Case cases[] = {
      {0, "0 bytes"},
      {1, "1 bytes"},
      {1023, "1023 bytes"},
      {1024, "1 KB"},
      {1536, "1.5 KB"},
      {1100, "1.07 KB"},
      {1048575, "1024 KB"},  // rounds up within its unit
      {1048576, "1 MB"},
      {int64_t{1} << 30, "1 GB"},
      {int64_t{5} << 40, "5 TB"},
      {INT64_MAX, "8 EB"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadableUtils::GetReadableBytes(c.size), c.text) << c.size;
  EXPECT_THROW(ReadableUtils::GetReadableBytes(-1), std::invalid_argument);
}

TEST(ReadableUtils, TimeSpansUseTheLargestUnitOfAtLeastOne) {
  struct Case {
    // A floating-point count lets one type hold 0.5 ms as well as whole hours.
    std::chrono::duration<double, std::milli> span;
    const char* text;
  };
  const Case cases[] = {
      {0.5ms, "less than 1 millisecond"},
      {-3h, "less than 1 millisecond"},
      {0ms, "less than 1 millisecond"},
      {1ms, "1 milliseconds"},
      {999.999ms, "1000 milliseconds"},
      {1s, "1 seconds"},
      {90s, "1.5 minutes"},
      {36h, "1.5 days"},
      {24h, "1 days"},
      {100min, "1.67 hours"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadableUtils::GetReadableTimeSpan(c.span), c.text) << c.span.count();
}
