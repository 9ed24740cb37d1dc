/*
 * Checks how versions are parsed, compared and written. Parts compare as numbers, so 0.9.0 is
 * below 0.10.0 although its text sorts after it, and a missing part ranks below a zero.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/utils/Version.h"

namespace {

TEST(Version, ComparesPartByPartAndAMissingPartIsLowest) {
  struct Case {
    const char* lower;
    const char* higher;
  };
  const std::vector<Case> cases = {
      {"0.42", "0.42.0"},   {"0.42.0", "0.42.1"}, {"0.9.0", "0.10.0"}, {"0.85.0", "0.100.1"},
      {"1.2.3", "1.2.3.0"}, {"0.80.2", "0.85.0"}, {"0.104.0", "1.0"},  {"1.2.3.4", "1.2.4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lower) + " < " + c.higher);
    EXPECT_LT(Version::Parse(c.lower), Version::Parse(c.higher));
    EXPECT_GT(Version::Parse(c.higher), Version::Parse(c.lower));
  }
  EXPECT_EQ(Version::Parse("0.85.0"), Version::Parse("0.85.0"));
  // Parts are kept as numbers, so a leading zero is gone when the version is written again.
  EXPECT_EQ(Version::Parse("0.085.0").ToString(), "0.85.0");
}

TEST(Version, ATextThatIsNoVersionIsRefused) {
  // Two to four parts are accepted, so one and five are refused, as is a part too large for its
  // number type.
  for (const char* text :
       {"", "1", "1.2.3.4.5", "1..2", "1.2.", ".1.2", "1.-2", "v1.2", "1.2 ", "1.2a", "1.99999999999999999999"})
    EXPECT_THROW(Version::Parse(text), std::invalid_argument) << '"' << text << '"';
}

}  // namespace
