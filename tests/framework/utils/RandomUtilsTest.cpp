/*
 * Checks the random helpers for their ranges, their errors and the way they repeat under a seed.
 * The generator is state shared by the static calls, so a test that compares sequences sets the
 * seed right before each run and makes the same draws in the same order. Shuffle stands apart: its
 * order differs even after the same seed. Where a result is random, the tests draw many times and
 * check bounds or the set of values seen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/utils/OrderedMap.h"
#include "framework/utils/RandomUtils.h"
#include "framework/utils/countries/Country.h"

namespace {

// A run of every kind of draw, to compare sequences.
std::vector<double> Draws() {
  std::vector<double> out;
  for (int i = 0; i < 5; ++i) {
    out.push_back(RandomUtils::Float());
    out.push_back(RandomUtils::Int(0, 100));
    out.push_back(RandomUtils::Int());
    out.push_back(RandomUtils::Sign());
    out.push_back(RandomUtils::WeightedRandom(std::vector<float>{1, 2, 3}));
  }
  // The hash turns the text into a number that fits the list; equal texts give equal numbers,
  // which is all the comparison needs.
  out.push_back(static_cast<double>(std::hash<std::string>{}(RandomUtils::String(32))));
  return out;
}

TEST(RandomUtils, TheSameSeedGivesTheSameSequenceButShufflesStayFree) {
  RandomUtils::ChangeSeed(42);
  const auto first = Draws();
  std::vector<int> shuffledFirst(20);
  std::iota(shuffledFirst.begin(), shuffledFirst.end(), 0);
  RandomUtils::Shuffle(shuffledFirst);

  RandomUtils::ChangeSeed(42);
  EXPECT_EQ(Draws(), first);
  std::vector<int> shuffledSecond(20);
  std::iota(shuffledSecond.begin(), shuffledSecond.end(), 0);
  RandomUtils::Shuffle(shuffledSecond);
  EXPECT_NE(shuffledFirst, shuffledSecond);  // 1 in 20! to fail
  // Sorting brings the largest value back to the end, a sign that the shuffle moved values and did
  // not overwrite them.
  std::sort(shuffledSecond.begin(), shuffledSecond.end());
  EXPECT_EQ(shuffledSecond[19], 19);
}

TEST(RandomUtils, SeedByLevelWrapsIn32Bits) {
  EXPECT_EQ(RandomUtils::SeedForLevel(0), 139);
  EXPECT_EQ(RandomUtils::SeedForLevel(1), 368);
  // The seeds above differ by 229 per level: 10,000,000 * 229 + 139 = 2,290,000,139, which less
  // 2^32 is -2,004,967,157.
  EXPECT_EQ(RandomUtils::SeedForLevel(10'000'000), -2'004'967'157);
  RandomUtils::ChangeSeedByLevel(1);
  const auto byLevel = Draws();
  // 368 is the seed of level 1 checked above, so both ways of seeding must lead to the same draws.
  RandomUtils::ChangeSeed(368);
  EXPECT_EQ(Draws(), byLevel);
}

TEST(RandomUtils, WeightedIndex) {
  struct Case {
    std::vector<float> weights;
    int32_t expected;
  };
  // When all weights are zero the last index wins, and an empty list gives -1. In {0, 5} the zero
  // weight must never be picked, which one draw could miss, hence the 50 rounds.
  for (const Case& c : {Case{{0, 0, 0}, 2}, Case{{}, -1}, Case{{0, 5}, 1}, Case{{7}, 0}}) {
    for (int i = 0; i < 50; ++i) {
      EXPECT_EQ(RandomUtils::WeightedRandom(c.weights), c.expected);
      EXPECT_EQ(RandomUtils::GetWeightedRandomIndex(c.weights), c.expected);
    }
  }
}

TEST(RandomUtils, IntegerRangesAndTheirErrors) {
  // An empty range gives its lower bound; only reversed bounds are an error.
  EXPECT_EQ(RandomUtils::Int(0), 0);
  EXPECT_EQ(RandomUtils::Int(5, 5), 5);
  EXPECT_THROW(RandomUtils::Int(-1), std::invalid_argument);
  EXPECT_THROW(RandomUtils::Int(6, 5), std::invalid_argument);
  for (int i = 0; i < 200; ++i) {
    const int32_t a = RandomUtils::Int(3);
    // The upper bound is exclusive: Int(3) gives 0, 1 or 2.
    EXPECT_TRUE(a >= 0 && a < 3);
    const int32_t b = RandomUtils::Int(-2, 2);
    EXPECT_TRUE(b >= -2 && b < 2);
    EXPECT_LT(RandomUtils::Int(), 2147483647);
  }
}

TEST(RandomUtils, FloatsChancesAndSigns) {
  for (int i = 0; i < 500; ++i) {
    const float f = RandomUtils::Float();
    // Unlike the integer ranges, both ends are accepted here.
    EXPECT_TRUE(f >= 0.0f && f <= 1.0f);
    const float g = RandomUtils::Float(2.0f, 4.0f);
    EXPECT_TRUE(g >= 2.0f && g <= 4.0f);
    EXPECT_FALSE(RandomUtils::Bool(0.0f));
    const int32_t s = RandomUtils::Sign();
    EXPECT_TRUE(s == 1 || s == -1);
  }
}

TEST(RandomUtils, Strings) {
  const std::string id = RandomUtils::String(32);
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of(RandomUtils::DefaultRandomStringChars), std::string::npos);
  EXPECT_EQ(RandomUtils::String().size(), 16u);
  EXPECT_EQ(RandomUtils::String(0), "");
  EXPECT_EQ(RandomUtils::String(4, "x"), "xxxx");
  // A negative length is an invalid argument, while a length of zero is allowed.
  EXPECT_THROW(RandomUtils::String(-1), std::invalid_argument);
  EXPECT_THROW(RandomUtils::String(3, ""), std::out_of_range);
}

TEST(RandomUtils, CountryCodesComeFromTheCountryTableAndFollowTheSeed) {
  std::set<std::string> known;
  for (const Country* c : Country::Countries()) known.insert(c->Iso31661Alpha2Code());
  auto draw = [] {
    std::vector<std::string> codes;
    for (int i = 0; i < 2000; ++i) codes.push_back(RandomUtils::CountryCode());
    return codes;
  };
  RandomUtils::ChangeSeed(7);
  const std::vector<std::string> first = draw();
  for (const std::string& code : first) EXPECT_TRUE(known.contains(code)) << code;
  const std::set<std::string> seen(first.begin(), first.end());
  // 2000 draws must spread over the table, not circle among a few codes.
  EXPECT_GT(seen.size(), 200u);
  RandomUtils::ChangeSeed(7);
  EXPECT_EQ(draw(), first);
  // Both ends of the table can be drawn.
  bool af = seen.contains("AF"), zw = seen.contains("ZW");
  // The draws go on only until both ends have turned up. The limit turns an end that can't be
  // reached into a failed check instead of an endless loop.
  for (int i = 0; i < 20000 && !(af && zw); ++i) {
    const std::string& code = RandomUtils::CountryCode();
    af = af || code == "AF";
    zw = zw || code == "ZW";
  }
  EXPECT_TRUE(af);
  EXPECT_TRUE(zw);
}

TEST(RandomUtils, ElementsAndPops) {
  std::vector<std::string> list{"a"};
  EXPECT_EQ(RandomUtils::Element(list), "a");
  EXPECT_EQ(RandomUtils::RandomElement(list), "a");
  EXPECT_EQ(RandomUtils::RandomPop(list), "a");
  EXPECT_TRUE(list.empty());
  EXPECT_THROW(RandomUtils::Element(list), std::out_of_range);
  EXPECT_THROW(RandomUtils::RandomPop(list), std::out_of_range);

  std::vector<int> many{1, 2, 3, 4};
  const int popped = RandomUtils::RandomPop(many);
  EXPECT_EQ(many.size(), 3u);
  // The values are distinct, so a count of zero proves that the popped one was removed, not a
  // neighbour.
  EXPECT_EQ(std::count(many.begin(), many.end(), popped), 0);

  std::vector<int> one{7};
  RandomUtils::Shuffle(one);
  EXPECT_EQ(one, std::vector<int>{7});
  std::vector<int> none;
  RandomUtils::Shuffle(none);
  EXPECT_TRUE(none.empty());
}

TEST(RandomUtils, WeightedKeys) {
  const OrderedMap<std::string, float> zeros{{"a", 0}, {"b", 0}};
  // As with the plain weight lists, zeros alone select the last entry.
  EXPECT_EQ(RandomUtils::GetWeightedRandom(zeros), "b");
  EXPECT_EQ(RandomUtils::GetWeightedRandom(OrderedMap<std::string, float>{}), "");
  // An empty map is answered with a value, not with an exception.
  EXPECT_EQ(RandomUtils::GetWeightedRandom(OrderedMap<int32_t, float>{}), 0);
  const OrderedMap<std::string, int32_t> ints{{"a", 0}, {"b", 3}};
  for (int i = 0; i < 50; ++i) EXPECT_EQ(RandomUtils::GetWeightedRandom(ints), "b");
  EXPECT_EQ(RandomUtils::GetWeightedRandom(OrderedMap<std::string, int32_t>{{"a", 0}, {"b", 0}}), "b");
  // Negative integer weights are refused, whereas zeros are accepted.
  EXPECT_THROW(RandomUtils::GetWeightedRandom(OrderedMap<std::string, int32_t>{{"a", -2}}), std::invalid_argument);
}

}  // namespace
