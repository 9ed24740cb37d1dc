/*
 * Checks how amounts are shortened with a suffix for each step of a thousand, for several number
 * types and for values that are not finite, and how a number is clamped.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ui/utils/NumberExtensions.h"

namespace {

TEST(NumberExtensions, ShortAmountsCutTheirDecimals) {
  struct Case {
    double value;
    const char* text;
  };
  // Decimals are cut downwards, not rounded: 999.999 gives 999.99 and -1.234 gives -1.24. 2300
  // reads 2.29k because 2.3 is stored slightly below its value. Negative amounts get no suffix.
  // From 1e15 the suffixes are letter pairs, one for every three powers of ten: 1e15 is aa, 1e90
  // is az, 1e93 is ba.
  const Case cases[] = {{0.999, "0"},      {0.5, "0"},          {-0.5, "0"},         {1, "1"},
                        {999, "999"},      {999.995, "999.99"}, {999.999, "999.99"}, {1000, "1k"},
                        {1005, "1k"},      {1150, "1.14k"},     {1500, "1.5k"},      {2300, "2.29k"},
                        {12345, "12.34k"}, {999999, "999.99k"}, {1e6, "1m"},         {1.234567e6, "1.23m"},
                        {1e9, "1b"},       {1e12, "1t"},        {4.56e12, "4.55t"},  {1e15, "1aa"},
                        {7.5e15, "7.5aa"}, {2.5e16, "25aa"},    {1e18, "1ab"},       {1e21, "1ac"},
                        {1e90, "1az"},     {1e93, "1ba"},       {-5, "-5"},          {-1.234, "-1.24"},
                        {-2.345, "-2.35"}, {-2500, "-2500"}};
  for (const Case& c : cases) EXPECT_EQ(NumberExtensions::FormatNumber(c.value, "0.##"), c.text) << c.value;
  EXPECT_EQ(NumberExtensions::FormatNumber(1234.5, "0"), "1k");
}

TEST(NumberExtensions, WholeNumbersAndFloatsReadLikeDoubles) {
  EXPECT_EQ(NumberExtensions::FormatNumber(int32_t{2300}), "2.29k");
  EXPECT_EQ(NumberExtensions::FormatNumber(int64_t{2300}), "2.29k");
  EXPECT_EQ(NumberExtensions::FormatNumber(2300.0f), "2.29k");
  EXPECT_EQ(NumberExtensions::FormatNumber(int64_t{4'560'000'000'000}), "4.55t");
}

TEST(NumberExtensions, NumbersWithoutALogarithmDoNotBreakTheText) {
  // The suffix is chosen by size, which these values do not have, so they come out as words.
  EXPECT_EQ(NumberExtensions::FormatNumber(INFINITY, "0.##"), "Infinity");
  EXPECT_EQ(NumberExtensions::FormatNumber(-INFINITY, "0.##"), "-Infinity");
  EXPECT_EQ(NumberExtensions::FormatNumber(NAN, "0.##"), "NaN");
}

TEST(NumberExtensions, ClampTakesMinFirst) {
  EXPECT_EQ(NumberExtensions::Clamp(-1, 0, 10), 0);
  EXPECT_EQ(NumberExtensions::Clamp(11, 0, 10), 10);
  EXPECT_EQ(NumberExtensions::Clamp(5, 0, 10), 5);
  // Here the bounds are inverted: 5 is not below the minimum of 1 but is above the maximum of 0,
  // so the result is 0.
  EXPECT_EQ(NumberExtensions::Clamp(5, 1, 0), 0);
}

}  // namespace
