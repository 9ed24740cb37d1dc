/*
 * Runs format strings with numbered placeholders through TryFormat, which reports success by its
 * return value and hands back either the text or an error. One table covers output that must match
 * exactly, the other covers faulty formats, where only a part of the error message is compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/utils/CompositeFormat.h"

namespace {

TEST(CompositeFormat, PlacesValuesWithWidthsPatternsAndEscapedBraces) {
  struct Case {
    const char* format;
    std::vector<FormatArgument> values;
    const char* expected;
  };
  // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3, and a negative number that
  // rounds to zero loses its sign. A positive width pads on the left, a negative one on the right.
  // Hex uses the bits of the argument's own width, hence eight F digits for a 32-bit -1. Doubled
  // braces stand for one, so three around an index leave one literal pair around the value. An
  // empty value prints nothing.
  const Case cases[] = {
      {"Level {0}", {int32_t{7}}, "Level 7"},
      {"[{0,5}]", {int32_t{42}}, "[   42]"},
      {"[{0,-5}]", {std::string("ab")}, "[ab   ]"},
      {"{0:0.##}", {1.5}, "1.5"},
      {"{0:0.##}", {2.0}, "2"},
      {"{0:0.##}", {0.125}, "0.13"},
      {"{0:0.##}", {-0.001}, "0"},
      {"{0:0.##}", {2.29f}, "2.29"},
      {"{0:0}", {2.5}, "3"},
      {"{0:0}", {-2.5}, "-3"},
      {"{{{0}}}", {int32_t{1}}, "{1}"},
      {"{0:X8}", {int32_t{255}}, "000000FF"},
      {"{0:X8}", {int32_t{-1}}, "FFFFFFFF"},
      {"{0:x}", {int64_t{48879}}, "beef"},
      {"{0:D3}", {int32_t{-7}}, "-007"},
      {"{0:N2}", {1234567.891}, "1,234,567.89"},
      {"{0:F1}", {2.25}, "2.3"},
      {"{0:#,##0}", {int64_t{1234567}}, "1,234,567"},
      {"{0:0%}", {0.25}, "25%"},
      {"{0:00.0}", {3.14159}, "03.1"},
      {"{1} and {0}", {std::string("a"), true}, "True and a"},
      {"{0}|{1}", {std::monostate{}, 0.1}, "|0.1"},
      {"{0}", {1e15}, "1E+15"},
      {"{0}", {123456789012345.0}, "123456789012345"},
      {"{0}", {0.00001}, "1E-05"},
      {"{0}", {0.1f}, "0.1"},
      {"no placeholders", {}, "no placeholders"},
  };
  for (const Case& c : cases) {
    std::string out, error;
    ASSERT_TRUE(CompositeFormat::TryFormat(c.format, c.values, out, error)) << c.format << ": " << error;
    EXPECT_EQ(out, c.expected) << c.format;
  }
}

TEST(CompositeFormat, FaultyFormatsSayWhyAndLeaveTheOutputAlone) {
  struct Case {
    const char* format;
    const char* reason;
  };
  // Each format meets the single value 2.5, so index 1 is already out of range, and D2, a pattern
  // for integers, meets a double.
  const Case cases[] = {{"{1}", "beyond the 1 values"},
                        {"{0", "never closed"},
                        {"a }", "lone '}'"},
                        {"{x}", "no index"},
                        {"{0,y}", "no width"},
                        {"{0:D2}", "does not take the pattern"}};
  const std::vector<FormatArgument> one{2.5};
  for (const Case& c : cases) {
    // Filled beforehand so that a partly written result would be noticed.
    std::string out = "kept", error;
    EXPECT_FALSE(CompositeFormat::TryFormat(c.format, one, out, error)) << c.format;
    EXPECT_EQ(out, "kept") << c.format;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.format << ": " << error;
  }
}

}  // namespace
