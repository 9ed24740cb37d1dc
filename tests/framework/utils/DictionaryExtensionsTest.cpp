/*
 * Tests the map and list helpers: adding to a stored number, picking by weight, picking any key,
 * and appending to a buffer. The weighted pick sums the weights, draws below the total and walks
 * the entries in order until the draw is used up, so entry order matters. Draws come from the
 * engine's generator, hence the engine fixture, and a ScriptSeedScope makes them repeatable.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "framework/script/ScriptSeedScope.h"
#include "framework/utils/DictionaryExtensions.h"
#include "framework/utils/OrderedMap.h"
#include "support/EngineFixture.h"

namespace {

using DictionaryExtensionsTest = testing_support::EngineTest;

TEST_F(DictionaryExtensionsTest, AddOrIncreaseAddsOrSets) {
  OrderedMap<std::string, double> currencies;
  DictionaryExtensions::AddOrIncrease(currencies, std::string("gold"), 5.0);
  DictionaryExtensions::AddOrIncrease(currencies, std::string("gold"), 2.5);
  DictionaryExtensions::AddOrIncrease(currencies, std::string("gems"), 1.0);
  EXPECT_EQ(currencies, (OrderedMap<std::string, double>{{"gold", 7.5}, {"gems", 1.0}}));
  std::map<int, int32_t> counts;
  DictionaryExtensions::AddOrIncrease(counts, 3, 2);
  // A negative amount lowers the stored number: 2 - 1 leaves 1.
  DictionaryExtensions::AddOrIncrease(counts, 3, -1);
  EXPECT_EQ(counts.at(3), 1);
}

TEST_F(DictionaryExtensionsTest, WeightedKeysFallBackToTheLastAndDefaultWhenEmpty) {
  // With a total of zero no entry can win the draw, so the last key is returned. An empty map has
  // no last key and gives the key type's default value instead, such as 0 for an integer.
  EXPECT_EQ(DictionaryExtensions::GetWeightedRandom(OrderedMap<std::string, float>{{"a", 0}, {"b", 0}}), "b");
  EXPECT_EQ(DictionaryExtensions::GetWeightedRandom(OrderedMap<std::string, float>{}), "");
  EXPECT_EQ(DictionaryExtensions::GetWeightedRandom(OrderedMap<int32_t, int32_t>{}), 0);
  EXPECT_EQ(DictionaryExtensions::GetWeightedRandom(OrderedMap<std::string, int32_t>{{"a", 0}, {"b", 0}}), "b");
  for (int i = 0; i < 50; ++i)
    EXPECT_EQ(DictionaryExtensions::GetWeightedRandom(OrderedMap<std::string, float>{{"a", 0}, {"b", 2}}), "b");
}

TEST_F(DictionaryExtensionsTest, IntegerWeightsFollowTheirShares) {
  // Draws in [0, 4): 0 gives a, 1 to 3 give b.
  const OrderedMap<std::string, int32_t> weights{{"a", 1}, {"b", 3}};
  int a = 0;
  for (int i = 0; i < 400; ++i) a += DictionaryExtensions::GetWeightedRandom(weights) == "a" ? 1 : 0;
  // The expected count is 400 * 1/4 = 100 with a standard deviation of about 8.7, so both limits
  // lie more than four deviations away and chance rarely reaches them.
  EXPECT_GT(a, 60);
  EXPECT_LT(a, 140);
}

TEST_F(DictionaryExtensionsTest, ASeededScopeFixesTheChoice) {
  const OrderedMap<std::string, float> weights{{"a", 1}, {"b", 1}, {"c", 1}};
  std::string first;
  {
    // The inner block ends this scope before the loop opens its own, so each pick starts from a
    // freshly seeded generator and not from where the last one stopped.
    ScriptSeedScope scope(std::optional<int32_t>(12));
    first = DictionaryExtensions::GetWeightedRandom(weights);
  }
  for (int i = 0; i < 10; ++i) {
    ScriptSeedScope scope(std::optional<int32_t>(12));
    EXPECT_EQ(DictionaryExtensions::GetWeightedRandom(weights), first);
  }
}

TEST_F(DictionaryExtensionsTest, WeightedListElementsAskTheWeightOfAnIndexOncePerPass) {
  const std::vector<std::string> rewards{"none", "chest", "also none"};
  std::vector<int32_t> asked;
  // Records each index it is asked for. The weight of an index is requested again during the walk,
  // so a weight function has to give the same answer both times.
  auto chestOnly = [&](int32_t index) {
    asked.push_back(index);
    return index == 1 ? 1.0f : 0.0f;
  };
  // The total is 0 + 1 + 0 = 1. The walk passes index 0, stops at index 1, and so does not ask for
  // index 2 again.
  EXPECT_EQ(DictionaryExtensions::GetWeightedRandom(rewards, chestOnly), "chest");
  // The total, then the walk up to the chosen element.
  EXPECT_EQ(asked, (std::vector<int32_t>{0, 1, 2, 0, 1}));
  EXPECT_EQ(DictionaryExtensions::GetWeightedRandom(rewards, [](int32_t) { return 0.0f; }), "also none");
  EXPECT_EQ(DictionaryExtensions::GetWeightedRandom(std::vector<std::string>{}, chestOnly), "");
}

TEST_F(DictionaryExtensionsTest, RandomKeyAndToList) {
  EXPECT_EQ(DictionaryExtensions::RandomKey(OrderedMap<std::string, int32_t>{{"only", 1}}), "only");
  EXPECT_EQ(DictionaryExtensions::RandomKey(OrderedMap<std::string, int32_t>{}), "");
  std::vector<std::string> buffer{"x"};
  auto& out = DictionaryExtensions::ToList(std::vector<std::string>{"y", "z"}, buffer);
  // The returned reference is the caller's buffer itself, and what it already held stays in front
  // of the appended elements.
  EXPECT_EQ(&out, &buffer);
  EXPECT_EQ(buffer, (std::vector<std::string>{"x", "y", "z"}));
}

}  // namespace
