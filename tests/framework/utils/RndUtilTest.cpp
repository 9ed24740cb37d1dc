/*
 * Checks picking and popping from arrays, ordered sets and vectors with the engine's generator,
 * which the engine fixture provides. A ScriptSeedScope fixes the picks made while it is alive.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/script/ScriptSeedScope.h"
#include "framework/utils/OrderedMap.h"
#include "framework/utils/RndUtil.h"
#include "support/EngineFixture.h"

namespace {

using RndUtilTest = testing_support::EngineTest;

TEST_F(RndUtilTest, PicksFromArraysAndSetsWithTheEngineGenerator) {
  const std::array<std::string, 3> array{"a", "b", "c"};
  OrderedSet<int> set;
  for (int v : {10, 20, 30}) set.insert(v);
  std::set<std::string> fromArray;
  std::set<int> fromSet;
  // With three values and 100 draws, the chance of missing one is about 7 in 10^18.
  for (int i = 0; i < 100; ++i) {
    fromArray.insert(RndUtil::RandomElement(array));
    fromSet.insert(RndUtil::RandomElement(set));
  }
  EXPECT_EQ(fromArray.size(), 3u);
  EXPECT_EQ(fromSet, (std::set<int>{10, 20, 30}));

  // A seeded scope fixes the pick.
  std::string first;
  {
    ScriptSeedScope scope(std::optional<int32_t>(9));
    first = RndUtil::RandomElement(array);
  }
  for (int i = 0; i < 10; ++i) {
    // A new scope per round starts the sequence again; a single scope around the loop would let
    // the generator move on between picks.
    ScriptSeedScope scope(std::optional<int32_t>(9));
    EXPECT_EQ(RndUtil::RandomElement(array), first);
  }
}

TEST_F(RndUtilTest, RandomPopRemovesWhatItReturns) {
  std::vector<std::string> list{"a", "b", "c"};
  const std::string popped = RndUtil::RandomPop(list);
  EXPECT_EQ(list.size(), 2u);
  // The letters are distinct, so none equal to the popped one may remain.
  EXPECT_EQ(std::count(list.begin(), list.end(), popped), 0);
}

TEST_F(RndUtilTest, EmptyCollectionsAreOutOfRange) {
  std::vector<int> list;
  const OrderedSet<int> set;
  EXPECT_THROW(RndUtil::RandomElement(list), std::out_of_range);
  EXPECT_THROW(RndUtil::RandomElement(set), std::out_of_range);
  EXPECT_THROW(RndUtil::RandomPop(list), std::out_of_range);
}

}  // namespace
