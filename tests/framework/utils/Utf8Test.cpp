#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "framework/utils/Utf8.h"

namespace {

// Breaks placed before, inside and after runs of eight ASCII bytes, which
// are checked a word at a time.
TEST(Utf8, FirstInvalidUtf8GivesTheOffsetOfTheFirstBreak) {
  struct Case {
    std::string text;
    std::optional<size_t> at;
  };
  const Case cases[] = {
      {"", std::nullopt},
      {"{\"coins\":5,\"name\":\"plain text\"}", std::nullopt},
      {"abcdefg\xC3\xA9xyz12345678", std::nullopt},
      {"abcdefgh12345678\xF0\x9F\x98\x80", std::nullopt},
      {"\xE2\x9C\x93 caf\xC3\xA9", std::nullopt},
      {"abcdefgh\x80", 8},
      {"abcdefghijklmnop\xC3", 16},
      {"abcdefg\xED\xA0\x80", 7},
      {"\xF4\x90\x80\x80", 0},
      {"\xC0\xAF", 0},
      {"abc\xFF"
       "defghijklmnop",
       3},
      {"abcdefghijklmnopqrstuvw\xE2\x9C", 23},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FirstInvalidUtf8(c.text), c.at);
  }
}

}  // namespace
