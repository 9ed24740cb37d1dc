#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/utils/Json.h"
#include "framework/utils/JsonShown.h"

namespace {

// A value nested this deep overflows the stack when written out whole.
Json Nested(int depth) {
  Json value = Json::array();
  for (int i = 0; i < depth; ++i) {
    Json outer = Json::array();
    outer.push_back(std::move(value));
    value = std::move(outer);
  }
  return value;
}

// An error text shows a value by its kind and a short escaped prefix, at a
// cost that does not grow with the value: never the value written out.
TEST(JsonShown, NamesTheValueWithoutWritingItOut) {
  struct Case {
    const char* name;
    Json value;
    std::string shown;
  };
  const Case cases[] = {
      {"a number", Json(5e9), "5000000000.0"},
      {"a whole number", Json(-3), "-3"},
      {"true", Json(true), "true"},
      {"null", Json(), "null"},
      {"a short text", Json("garbage"), "\"garbage\""},
      {"a long text", Json(std::string(5'000'000, 'x')), "\"" + std::string(40, 'x') + "\"... (5000000 bytes)"},
      {"a text with a line feed and a bad byte", Json(std::string("a\nb\xFF")), "\"a\\nb\\xFF\""},
      {"an array", Json::array({1, 2}), "an array of 2 entries"},
      {"a large array", Json(std::vector<int>(1'000'000, 7)), "an array of 1000000 entries"},
      {"a deep array", Nested(100'000), "an array of 1 entry"},
      {"an object", Json{{"a", 1}}, "an object of 1 member"},
  };
  for (const Case& c : cases) EXPECT_EQ(JsonShown(c.value), c.shown) << c.name;
}

TEST(JsonTextDepth, CountsNestingOutsideTextsAndStopsPastTheLimit) {
  struct Case {
    std::string text;
    size_t limit;
    size_t depth;
  };
  const Case cases[] = {
      {"1", 64, 0},
      {R"({"a": [1, {"b": []}]})", 64, 4},
      {R"({"a": "[[[[{{{{", "b": "\"[["})", 64, 1},
      {std::string(100'000, '[') + std::string(100'000, ']'), 64, 65},
      {"[[]][[]]", 64, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(JsonTextDepth(c.text, c.limit), c.depth) << c.text.substr(0, 40);
}

}  // namespace
