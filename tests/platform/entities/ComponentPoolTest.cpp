/*
 * Checks who owns pooled components and in which order they come back. Take prefers a returned
 * instance and makes a new one when there is none, while Pop serves returned instances only. Data
 * types get instances that the pool owns; a flag type gets one shared instance that the pool does
 * not count as created.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/entities/ComponentPool.h"
#include "platform/entities/FrameworkException.h"

namespace {

using entities::ComponentPool;
using entities::ComponentType;
using entities::IComponent;

// Goes up and down with construction and destruction, so it shows how many instances are alive.
int liveCounted = 0;

struct CountedComponent final : IComponent {
  CountedComponent() { ++liveCounted; }
  ~CountedComponent() override { --liveCounted; }
  std::vector<int> payload = std::vector<int>(8, 1);
};

struct MarkerComponent final : IComponent {};

TEST(ComponentPool, OwnsEveryInstanceItMadeAndEndsThemWithIt) {
  const ComponentType type = ComponentType::Data<CountedComponent>("CountedComponent");
  {
    ComponentPool pool(type);
    std::vector<IComponent*> taken;
    for (int i = 0; i < 100; ++i) taken.push_back(pool.Take());  // spans several chunks
    EXPECT_EQ(liveCounted, 100);
    EXPECT_EQ(pool.createdCount(), 100u);
    // One instance is back in the pool and 99 are still out; the pool's end must destroy both
    // kinds.
    pool.Push(taken[3]);
  }
  EXPECT_EQ(liveCounted, 0);
}

TEST(ComponentPool, HandsOutTheLastReturnedInstanceFirst) {
  const ComponentType type = ComponentType::Data<CountedComponent>("CountedComponent");
  ComponentPool pool(type);
  IComponent* a = pool.Take();
  IComponent* b = pool.Take();
  pool.Push(a);
  pool.Push(b);
  EXPECT_EQ(pool.count(), 2u);
  // Last in, first out: a then b were pushed, so b returns before a.
  EXPECT_EQ(pool.Take(), b);
  EXPECT_EQ(pool.Pop(), a);
  EXPECT_TRUE(pool.empty());
  EXPECT_THROW((void)pool.Pop(), entities::FrameworkException);
  // The refused Pop made nothing, and both later hand-outs were reuses.
  EXPECT_EQ(pool.createdCount(), 2u);
}

TEST(ComponentPool, FlagSlotGivesTheSharedInstance) {
  const ComponentType type = ComponentType::Flag<MarkerComponent>("MarkerComponent");
  ComponentPool pool(type);
  EXPECT_TRUE(type.isFlag());
  EXPECT_EQ(pool.Take(), &entities::SharedFlagComponent<MarkerComponent>());
  EXPECT_EQ(pool.Take(), pool.Take());
  EXPECT_EQ(pool.createdCount(), 0u);
}

TEST(ComponentPool, TypeWithoutConstructionIsRefused) {
  // Only a name is given, with no way to construct; the pool accepts that and Take refuses.
  const ComponentType incomplete{"Incomplete"};
  ComponentPool pool(incomplete);
  EXPECT_THROW((void)pool.Take(), entities::FrameworkException);
}

}  // namespace
