/*
 * Checks that ParseWholeNumber takes a text whole or not at all: stray characters, spaces, a plus
 * sign and values outside the type give no value.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "framework/utils/WholeNumber.h"

TEST(WholeNumber, ReadsOnlyDigitsWithAnOptionalMinusWithinTheTypesRange) {
  struct Case {
    const char* text;
    std::optional<int32_t> value;
  };
  const Case cases[] = {
      {"0", 0},           {"42", 42},   {"-7", -7},  {"2147483647", 2147483647},
      {"2x", {}},         {"", {}},     {"-", {}},   {" 2", {}},
      {"2 ", {}},         {"+2", {}},   {"1.5", {}}, {"5e9", {}},
      {"2147483648", {}}, {"0x10", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseWholeNumber<int32_t>(c.text), c.value) << '"' << c.text << '"';
  // Too large for 32 bits but fine for 64, so the range follows the requested type.
  EXPECT_EQ(ParseWholeNumber<int64_t>("5000000000"), 5000000000);
  // The minus sign must not wrap round to 4294967295.
  EXPECT_EQ(ParseWholeNumber<uint32_t>("-1"), std::nullopt);
}
