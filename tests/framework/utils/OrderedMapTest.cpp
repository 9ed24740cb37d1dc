#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/utils/OrderedMap.h"

namespace {

using Map = OrderedMap<std::string, int>;

std::vector<std::pair<std::string, int>> Entries(const Map& map) { return {map.begin(), map.end()}; }

// Small maps walk their list and long ones are indexed: both must read alike,
// on either side of the switch and across it.
TEST(OrderedMap, KeepsInsertionOrderAndFindsEveryKeyAtAnySize) {
  for (int size : {0, 1, 5, 16, 17, 40}) {
    SCOPED_TRACE(size);
    Map map;
    std::vector<std::pair<std::string, int>> expected;
    for (int i = 0; i < size; ++i) {
      const std::string key = "key number " + std::to_string(size - i);
      EXPECT_TRUE(map.insert(key, i));
      EXPECT_FALSE(map.insert(key, -1));  // a repeat leaves the value alone
      expected.emplace_back(key, i);
    }
    EXPECT_EQ(Entries(map), expected);
    for (const auto& [key, value] : expected) {
      ASSERT_TRUE(map.contains(key));
      EXPECT_EQ(map.at(key), value);
      EXPECT_EQ(map.find(key)->second, value);
    }
    EXPECT_FALSE(map.contains("absent"));
    EXPECT_EQ(map.find("absent"), map.end());
    EXPECT_THROW(map.at("absent"), std::out_of_range);

    // Erasing from the middle keeps the order and every later key found.
    if (size > 2) {
      const std::string middle = expected[static_cast<size_t>(size / 2)].first;
      EXPECT_TRUE(map.erase(middle));
      EXPECT_FALSE(map.erase(middle));
      expected.erase(expected.begin() + size / 2);
      EXPECT_EQ(Entries(map), expected);
      for (const auto& [key, value] : expected) EXPECT_EQ(map.at(key), value);
      // A key read from the entry it erases.
      EXPECT_TRUE(map.erase(map.begin()->first));
      expected.erase(expected.begin());
      EXPECT_EQ(Entries(map), expected);
    }

    map["added last"] = 7;
    expected.emplace_back("added last", 7);
    EXPECT_EQ(Entries(map), expected);

    // Cleared and filled again, it reads as a new map.
    map.clear();
    EXPECT_TRUE(map.empty());
    EXPECT_FALSE(map.contains("added last"));
    for (int i = 0; i < size; ++i) map.insert_or_assign(std::to_string(i), i);
    ASSERT_EQ(map.size(), static_cast<size_t>(size));
    for (int i = 0; i < size; ++i) EXPECT_EQ(map.at(std::to_string(i)), i);
  }
}

}  // namespace
