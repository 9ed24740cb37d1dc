#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <vector>

#include "TestContext.h"
#include "platform/entities/Collector.h"
#include "platform/entities/ComponentPool.h"
#include "platform/entities/Group.h"
#include "support/ReplaceGlobalAllocation.h"

namespace {

using namespace entities_test;

constexpr int kEntities = 2000;

// A context with the groups and a collector a game keeps on these slots.
class StorageAllocationTest : public testing::Test {
 protected:
  StorageAllocationTest()
      : positions(context.GetGroup(MatcherOf(Slot::Position))),
        moving(context.GetGroup(entities::AllOf({Slot::Position, Slot::Velocity}).NoneOf({Slot::Frozen}))),
        frozen(context.GetGroup(MatcherOf(Slot::Frozen))),
        collector(context.CreateCollector(MatcherOf(Slot::Position))) {
    for (int i = 0; i < kEntities; ++i) {
      TestEntity* e = context.CreateEntity();
      e->AddVelocity(1, 1);
      e->AddPosition(i, 0);
      entities.push_back(e);
    }
  }

  TestContext context;
  entities::Group& positions;
  entities::Group& moving;
  entities::Group& frozen;
  std::unique_ptr<entities::Collector> collector;
  std::vector<TestEntity*> entities;
};

TEST(StorageAllocation, EntitiesAndTheirSlotsTakeMemoryInBlocksNotOneByOne) {
  TestContext context;
  (void)context.GetGroup(MatcherOf(Slot::Position));
  // Instances come from the pools in chunks of their own; count the storage alone.
  entities::ComponentPool& pool = context.GetComponentPool(Slot::Position);
  std::vector<entities::IComponent*> spare;
  for (int i = 0; i < 10'000; ++i) spare.push_back(pool.Take());
  for (entities::IComponent* c : spare) pool.Push(c);

  AllocationCounter counter;
  for (int i = 0; i < 10'000; ++i) context.CreateEntity()->AddPosition(i, i);
  EXPECT_LT(counter.allocations(), 10'000 / 32);
}

TEST_F(StorageAllocationTest, WalkingGroupsAndTheContextAllocatesNothing) {
  AllocationCounter counter;
  int sum = 0;
  for (TestEntity* e : moving.GetEntities<TestEntity>()) sum += e->position().x;
  for (entities::Entity* e : positions) sum += e->creationIndex();
  for (TestEntity* e : context.GetEntities<TestEntity>()) sum += e->hasPosition() ? 1 : 0;
  for (const PositionComponent& p : positions.Components<PositionComponent>(Slot::Position)) sum += p.x;
  for (auto [p, v] : moving.Components<PositionComponent, VelocityComponent>(Slot::Position, Slot::Velocity)) {
    p.x += v.dx;
  }
  for (auto [e, p] : moving.EntitiesWith<TestEntity, PositionComponent>(Slot::Position)) sum += e.creationIndex() + p.y;
  for (TestEntity* e : collector->GetCollectedEntities<TestEntity>()) sum += e->position().y;
  EXPECT_NE(sum, 0);
  EXPECT_EQ(counter.allocations(), 0);
}

TEST_F(StorageAllocationTest, ChangesAllocateNothingOnceThePoolsAndColumnsHaveGrown) {
  struct Case {
    const char* name;
    std::function<void(TestEntity&)> change;
  };
  const Case cases[] = {
      {"remove", [](TestEntity& e) { e.RemovePosition(); }},
      {"add", [](TestEntity& e) { e.AddPosition(1, 2); }},
      {"replace", [](TestEntity& e) { e.ReplacePosition(3, 4); }},
      {"set a flag", [](TestEntity& e) { e.setFrozen(true); }},
      {"clear a flag", [](TestEntity& e) { e.setFrozen(false); }},
      {"destroy", [](TestEntity& e) { e.Destroy(); }},
      {"create again",
       [this](TestEntity&) {
         TestEntity* e = context.CreateEntity();
         e->AddVelocity(1, 1);
         e->AddPosition(5, 6);
       }},
  };
  // Destroyed entities wait in the collector, so each round's re-creation takes
  // the objects the round before left: two rounds grow the pools, columns, sets
  // and owner lists of both sets of objects, and the third is counted.
  for (int round = 0; round < 3; ++round) {
    for (const Case& c : cases) {
      AllocationCounter counter;
      for (TestEntity* e : entities) c.change(*e);
      if (round == 2) {
        EXPECT_EQ(counter.allocations(), 0) << c.name;
      }
    }
    collector->ClearCollectedEntities();
    entities.clear();
    for (TestEntity* e : context.GetEntities<TestEntity>()) entities.push_back(e);
  }
}

}  // namespace
