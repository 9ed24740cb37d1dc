/*
 * Checks which group events make a collector gather an entity, and how long it then holds on to
 * it. The tests change components on entities of the fixture's context, which makes groups raise
 * events, and then look at the collected set and at the entities' retain counts. Holding an entity
 * costs one retain, which is given back by clearing, by deactivating or by the collector's end;
 * until then a destroyed entity cannot be handed out again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TestContext.h"
#include "platform/entities/Collector.h"
#include "platform/entities/FrameworkException.h"
#include "platform/entities/Group.h"

namespace {

using entities::Collector;
using entities::GroupEvent;
using namespace entities_test;

// Copies the set into a vector so that a comparison checks the order of gathering as well as the
// contents.
std::vector<TestEntity*> Collected(const Collector& collector) {
  std::vector<TestEntity*> out;
  for (TestEntity* e : collector.GetCollectedEntities<TestEntity>()) out.push_back(e);
  return out;
}

class CollectorTest : public testing::Test {
 protected:
  TestContext context;
};

TEST_F(CollectorTest, GathersByGroupEvent) {
  struct Case {
    GroupEvent event;
    bool onAdd, onReplace, onRemove;
  };
  // A replace counts as an add: Added gathers on it and Removed does not.
  const Case cases[] = {
      {GroupEvent::Added, true, true, false},
      {GroupEvent::Removed, false, false, true},
      {GroupEvent::AddedOrRemoved, true, true, true},
  };
  for (const Case& c : cases) {
    // The collector lives for one turn of the loop, so the next case starts with an empty one on
    // the same group.
    Collector collector(context.GetGroup(MatcherOf(Slot::Position)), c.event);
    TestEntity* e = context.CreateEntity();
    e->AddPosition(1, 1);
    EXPECT_EQ(collector.count(), c.onAdd ? 1u : 0u);
    // Clearing between steps makes each count show the latest change alone, since an entity
    // already held would keep it at 1.
    collector.ClearCollectedEntities();
    e->ReplacePosition(2, 2);
    EXPECT_EQ(collector.count(), c.onReplace ? 1u : 0u);
    collector.ClearCollectedEntities();
    e->RemovePosition();
    EXPECT_EQ(collector.count(), c.onRemove ? 1u : 0u);
  }
}

TEST_F(CollectorTest, HoldsAnEntityOnceHoweverOftenItChanges) {
  auto collector = context.CreateCollector(MatcherOf(Slot::Position));
  TestEntity* a = context.CreateEntity();
  TestEntity* b = context.CreateEntity();
  a->AddPosition(0, 0);
  b->AddPosition(0, 0);
  a->ReplacePosition(1, 1);
  a->ReplacePosition(2, 2);
  // a raised three events and b one; a appears once, in the place its first event gave it.
  EXPECT_EQ(Collected(*collector), (std::vector<TestEntity*>{a, b}));
  // The retain is taken once per held entity, not once per event, so a single release is enough.
  EXPECT_EQ(a->retainCount(), 1);
}

TEST_F(CollectorTest, KeepsDestroyedEntitiesFromReuseUntilCleared) {
  auto collector = context.CreateCollector(MatcherOf(Slot::Position), GroupEvent::Removed);
  TestEntity* e = context.CreateEntity();
  e->AddPosition(0, 0);
  e->Destroy();
  EXPECT_EQ(Collected(*collector), std::vector<TestEntity*>{e});
  // The collector's retain still stands, so the context has to make another entity here.
  EXPECT_NE(context.CreateEntity(), e);

  collector->ClearCollectedEntities();
  EXPECT_EQ(e->retainCount(), 0);
  // With the last retain gone, e went back for reuse and is the next one handed out.
  EXPECT_EQ(context.CreateEntity(), e);
}

TEST_F(CollectorTest, DeactivatedCollectorLetsGoAndGathersNothing) {
  auto collector = context.CreateCollector(MatcherOf(Slot::Position));
  TestEntity* e = context.CreateEntity();
  e->AddPosition(0, 0);
  collector->Deactivate();
  EXPECT_FALSE(collector->isActive());
  EXPECT_EQ(collector->count(), 0u);
  EXPECT_EQ(e->retainCount(), 0);
  // Raised while inactive, this change is not gathered.
  e->ReplacePosition(1, 1);
  EXPECT_EQ(collector->count(), 0u);

  collector->Activate();
  e->ReplacePosition(2, 2);
  EXPECT_EQ(collector->count(), 1u);
}

TEST_F(CollectorTest, WatchesSeveralGroups) {
  auto collector = context.CreateCollector(
      {{MatcherOf(Slot::Position), GroupEvent::Added}, {MatcherOf(Slot::Name), GroupEvent::Removed}});
  TestEntity* a = context.CreateEntity();
  TestEntity* b = context.CreateEntity();
  a->AddName("a");                 // added to the Name group: not gathered
  b->AddPosition(0, 0);            // gathered
  a->RemoveComponent(Slot::Name);  // gathered
  // b comes first although a was created earlier, because a is gathered only when its name is
  // removed.
  EXPECT_EQ(Collected(*collector), (std::vector<TestEntity*>{b, a}));
  EXPECT_EQ(collector->ToString(), "Collector(Group(AllOf(Position)) Added, Group(AllOf(Name)) Removed)");
}

TEST_F(CollectorTest, NeedsAGroup) {
  EXPECT_THROW(Collector(std::vector<std::pair<entities::Group*, GroupEvent>>{}), entities::FrameworkException);
}

TEST_F(CollectorTest, ReleasesWhatItHoldsWhenDestroyed) {
  TestEntity* e = context.CreateEntity();
  {
    // The inner scope ends the collector while e and the context still exist, so the release can
    // be seen on e.
    auto collector = context.CreateCollector(MatcherOf(Slot::Position));
    e->AddPosition(0, 0);
    EXPECT_EQ(e->retainCount(), 1);
  }
  EXPECT_EQ(e->retainCount(), 0);
}

}  // namespace
