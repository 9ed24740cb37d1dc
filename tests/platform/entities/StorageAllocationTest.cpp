/*
 * Counts heap allocations around ordinary entity work and holds them to a limit. Each counter is
 * created after the setup it should leave out, so only the work that follows is measured. Storage
 * may grow in blocks while entities are first made, walking must allocate nothing, and repeated
 * changes must reach zero once the room they need exists. The tests of repeated changes therefore
 * run three rounds and demand zero in the last.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "TestContext.h"
#include "platform/entities/Collector.h"
#include "platform/entities/ComponentPool.h"
#include "platform/entities/Group.h"
#include "platform/entities/PrimaryEntityIndex.h"
#include "support/ReplaceGlobalAllocation.h"

namespace {

using namespace entities_test;

// At this size, one allocation per entity in a step would show up as 2000.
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
      // With Velocity already there, this add brings the entity into both positions and moving,
      // and into the collector.
      e->AddPosition(i, 0);
      entities.push_back(e);
    }
  }

  // Must stay the first member: members are initialised in declaration order, and the groups and
  // the collector are taken from the context. It is also destroyed after the collector for the
  // same reason.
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
  // Pushed back only after all 10000 were taken. Returning each one at once would let the pool
  // serve the loop with few instances, and it would have to grow while the counter runs.
  for (entities::IComponent* c : spare) pool.Push(c);

  AllocationCounter counter;
  for (int i = 0; i < 10'000; ++i) context.CreateEntity()->AddPosition(i, i);
  // 10000 / 32 is 312 in whole numbers, so at most 311 allocations may serve 10000 new entities
  // and their positions.
  EXPECT_LT(counter.allocations(), 10'000 / 32);
}

TEST_F(StorageAllocationTest, WalkingGroupsAndTheContextAllocatesNothing) {
  AllocationCounter counter;
  // Gathers what the walks read, so that they do real work. The first walk alone adds 0 + 1 + ...
  // + 1999 = 1999000.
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
  // The order matters, as each step leaves the state the next one needs: remove empties the slot
  // that add fills, and the flag is set before it is cleared. The last step runs once per
  // destroyed entity and ignores the one it is given.
  const Case cases[] = {
      {"remove", [](TestEntity& e) { e.RemovePosition(); }},
      {"add", [](TestEntity& e) { e.AddPosition(1, 2); }},
      {"replace", [](TestEntity& e) { e.ReplacePosition(3, 4); }},
      {"set a flag", [](TestEntity& e) { e.setFrozen(true); }},
      {"clear a flag", [](TestEntity& e) { e.setFrozen(false); }},
      {"destroy", [](TestEntity& e) { e.Destroy(); }},
      {"create again",
       [this](TestEntity&) {
         // Not stored in entities, because the calling loop is walking that vector; the list is
         // rebuilt after the round.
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
      // A new counter for each step lets a failure name the step that allocated.
      AllocationCounter counter;
      for (TestEntity* e : entities) c.change(*e);
      if (round == 2) {
        EXPECT_EQ(counter.allocations(), 0) << c.name;
      }
    }
    // Releasing the destroyed entities only after the creation step is what makes the rounds
    // alternate between two sets of objects.
    collector->ClearCollectedEntities();
    // The old pointers refer to destroyed entities, so the list is refilled with those now live in
    // the context.
    entities.clear();
    for (TestEntity* e : context.GetEntities<TestEntity>()) entities.push_back(e);
  }
}

// Returns a reference into the component, so reading a key copies no text; it is good only while
// that component exists.
const std::string& NameKey(const TestEntity&, const entities::IComponent& c) {
  return static_cast<const NameComponent&>(c).value;
}

TEST(StorageAllocation, TextsAndTheirPrimaryKeysComeAndGoInTheRoomOfTheLastOnes) {
  TestContext context;
  using NameIndex = entities::PrimaryEntityIndex<TestEntity, std::string>;
  auto& index = context.AddEntityIndex(
      std::make_unique<NameIndex>("Name", context.GetGroup(MatcherOf(Slot::Name)), Slot::Name, &NameKey));
  constexpr int kHolders = 20;
  std::vector<TestEntity*> holders;
  for (int i = 0; i < kHolders; ++i) holders.push_back(context.CreateEntity());
  // Texts past the short-string room, as long as the ids entities carry.
  char text[48];
  // Every call writes into the same buffer, so a returned view must be used before the next call.
  // The text is 37 characters long and fits the 48 with its terminator.
  const auto name = [&text](int round, int holder, char phase) {
    const int n = std::snprintf(text, sizeof text, "holder-%04d-round-%04d-%c-0123456789ab", holder, round, phase);
    return std::string_view(text, static_cast<size_t>(n));
  };
  // A round gives every holder a name at once, renames each, then takes
  // every name away: all keys leave before any new one comes.
  for (int round = 0; round < 3; ++round) {
    AllocationCounter counter;
    for (int i = 0; i < kHolders; ++i) holders[i]->AddName(name(round, i, 'a'));
    for (int i = 0; i < kHolders; ++i) holders[i]->ReplaceName(name(round, i, 'b'));
    // Taken while each holder has its second name. A count of 20 also shows that renaming dropped
    // the first keys, which would otherwise make it 40.
    const size_t filed = index.count();
    for (TestEntity* holder : holders) holder->RemoveName();
    // Read before the checks, so that nothing they allocate enters the count.
    const int64_t allocations = counter.allocations();
    EXPECT_EQ(filed, static_cast<size_t>(kHolders));
    if (round == 0) {
      EXPECT_GT(allocations, 0);  // the first names and entries make their room
    }
    if (round == 2) {
      EXPECT_EQ(allocations, 0);
    }
  }
  holders[7]->AddName(name(9, 7, 'c'));
  EXPECT_EQ(holders[7]->name().value, "holder-0007-round-0009-c-0123456789ab");
  EXPECT_EQ(index.GetEntity("holder-0007-round-0009-c-0123456789ab"), holders[7]);
  // This was the last name holder 7 had in the loop; its key must have gone with the component.
  EXPECT_EQ(index.GetEntity("holder-0007-round-0002-b-0123456789ab"), nullptr);
  EXPECT_EQ(index.count(), 1u);
}

}  // namespace
