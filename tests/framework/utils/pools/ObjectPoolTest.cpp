/*
 * Exercises a generic object pool through a create function and a reset action whose effects can
 * be counted. The fixture's vector owns the created objects and the pool passes raw pointers
 * around, so the vector's size tells a new object from a reused one, and a counter on the object
 * tells when the reset ran.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "framework/utils/pools/ObjectPool.h"

namespace {

struct Thing {
  int id = 0;
  int resets = 0;
};

class ObjectPoolTest : public testing::Test {
 protected:
  // These callbacks reach into things, which is built after the pool and destroyed before it, so
  // they may run only while a test is under way.
  ObjectPool<Thing*> pool{[this] {
                            things.push_back(std::make_unique<Thing>());
                            things.back()->id = static_cast<int>(things.size());
                            return things.back().get();
                          },
                          [](Thing*& t) { ++t->resets; }};
  std::vector<std::unique_ptr<Thing>> things;
};

TEST_F(ObjectPoolTest, WarmedObjectsServeTheNextGetsWithoutCreatingOrResetting) {
  pool.Warm(3);
  ASSERT_EQ(things.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    Thing* t = pool.Get();
    EXPECT_EQ(t->resets, 0) << "Warm does not reset";
  }
  EXPECT_EQ(things.size(), 3u) << "three gets after Warm(3) create nothing";
  EXPECT_EQ(pool.Count(), 0u);
  pool.Get();
  EXPECT_EQ(things.size(), 4u) << "an empty pool creates";
}

TEST_F(ObjectPoolTest, PoolResetsAndTheLastPooledComesBackFirst) {
  Thing* a = pool.Get();
  Thing* b = pool.Get();
  pool.Pool(a);
  pool.Pool(b);
  EXPECT_EQ(a->resets, 1);
  EXPECT_EQ(b->resets, 1);
  EXPECT_EQ(pool.Get(), b);
  EXPECT_EQ(pool.Get(), a);
  EXPECT_EQ(a->resets, 1) << "not reset on the way out";
  EXPECT_EQ(things.size(), 2u);
}

TEST_F(ObjectPoolTest, WarmWithNothingOrLessDoesNothing) {
  for (int amount : {0, -1, -100}) pool.Warm(amount);
  EXPECT_TRUE(things.empty());
  EXPECT_EQ(pool.Count(), 0u);
}

TEST(ObjectPool, WorksWithoutAResetActionAndNeedsACreateFunction) {
  int made = 0;
  ObjectPool<int> numbers([&] { return ++made; });
  numbers.Pool(42);
  EXPECT_EQ(numbers.Get(), 42);
  // With 42 gone the pool is empty, so the create function runs for the first time and ++made
  // gives 1.
  EXPECT_EQ(numbers.Get(), 1);
  EXPECT_THROW(ObjectPool<int>(nullptr), std::invalid_argument);
}

}  // namespace
