/*
 * Checks that groups follow the entities of a context and tell their observers about it. A
 * component change reaches the groups whose matcher names that slot; the entity then joins, leaves
 * or stays, and observers hear an added, removed or updated event. EventLog turns these events
 * into lines, so a test can compare a whole history at once, order included. Later tests cover
 * changes made during a walk or a notification: members leaving, observers coming and going,
 * nested adds and an observer that throws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestContext.h"
#include "platform/entities/FrameworkException.h"
#include "platform/entities/Group.h"
#include "platform/entities/IGroupObserver.h"

namespace {

using entities::Entity;
using entities::FrameworkException;
using entities::Group;
using entities::IComponent;
using namespace entities_test;

// Writes every event of the groups it watches as a line.
class EventLog : public entities::IGroupObserver {
 public:
  std::vector<std::string> lines;

  void OnEntityAdded(Group&, Entity& entity, int index, const IComponent* component) override {
    lines.push_back("added " + Id(entity) + " " + Name(index) + Value(index, component));
  }
  void OnEntityRemoved(Group&, Entity& entity, int index, const IComponent* component) override {
    // An entity is already disabled when groups hear of its destroying, which sets this event
    // apart from a plain component removal.
    lines.push_back("removed " + Id(entity) + " " + Name(index) + Value(index, component) +
                    (entity.isEnabled() ? "" : " destroyed"));
  }
  void OnEntityUpdated(Group&, Entity& entity, int index, const IComponent* previous,
                       const IComponent* current) override {
    // For slots other than Position both values are empty, so a changed name reads "updated 0 Name
    // ->".
    lines.push_back("updated " + Id(entity) + " " + Name(index) + Value(index, previous) + " ->" +
                    Value(index, current));
  }

 private:
  static std::string Id(const Entity& e) { return std::to_string(e.creationIndex()); }
  static std::string Name(int index) { return std::string(kComponentNames[static_cast<std::size_t>(index)]); }
  static std::string Value(int index, const IComponent* c) {
    // The index is tested before the cast, since only the Position slot is expected to hold a
    // PositionComponent.
    if (index != Slot::Position || c == nullptr) return "";
    const auto& p = static_cast<const PositionComponent&>(*c);
    return " (" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
  }
};

class GroupTest : public testing::Test {
 protected:
  std::vector<TestEntity*> Members(const Group& group) {
    std::vector<TestEntity*> out;
    for (TestEntity* e : group.GetEntities<TestEntity>()) out.push_back(e);
    return out;
  }

  TestContext context;
  EventLog log;
};

TEST_F(GroupTest, FollowsComponentChangesWithEvents) {
  Group& group = context.GetGroup(entities::AllOf(MatcherOf(Slot::Position)).NoneOf(MatcherOf(Slot::Frozen)));
  group.AddObserver(log);
  TestEntity* e = context.CreateEntity();

  e->AddPosition(1, 2);
  e->ReplacePosition(3, 4);
  e->setFrozen(true);        // leaves through the none-of
  e->ReplacePosition(5, 6);  // not a member: nothing
  e->setFrozen(false);       // back in
  e->RemovePosition();
  e->ReplacePosition(7, 8);  // replace of a missing component is an add
  e->Destroy();

  // Seven events for eight calls. The index is that of the slot that changed, so leaving through
  // the none-of names Frozen, not Position. The replace made while outside gave no event, but its
  // value shows in the later removal as (5,6).
  EXPECT_EQ(log.lines, (std::vector<std::string>{
                           "added 0 Position (1,2)",
                           "updated 0 Position (1,2) -> (3,4)",
                           "removed 0 Frozen",
                           "added 0 Frozen",
                           "removed 0 Position (5,6)",
                           "added 0 Position (7,8)",
                           "removed 0 Position (7,8) destroyed",
                       }));
  EXPECT_EQ(group.count(), 0u);
}

TEST_F(GroupTest, OnlyGroupsOfTheChangedSlotHear) {
  Group& positions = context.GetGroup(MatcherOf(Slot::Position));
  Group& names = context.GetGroup(MatcherOf(Slot::Name));
  EventLog namesLog;
  positions.AddObserver(log);
  names.AddObserver(namesLog);
  TestEntity* e = context.CreateEntity();
  e->AddPosition(0, 0);
  e->AddName("a");
  e->ReplaceName("b");
  // The two Name changes touch no slot this group matches on, so its log stays at one line.
  EXPECT_EQ(log.lines, std::vector<std::string>{"added 0 Position (0,0)"});
  EXPECT_EQ(namesLog.lines, (std::vector<std::string>{"added 0 Name", "updated 0 Name ->"}));
}

TEST_F(GroupTest, AnyOfMemberStaysWhileOneComponentRemains) {
  Group& group = context.GetGroup(entities::AnyOf(MatcherOf(Slot::Name), MatcherOf(Slot::Position)));
  group.AddObserver(log);
  TestEntity* e = context.CreateEntity();
  e->AddName("a");
  e->AddPosition(0, 0);
  e->RemoveComponent(Slot::Name);
  EXPECT_TRUE(group.ContainsEntity(e));
  e->RemovePosition();
  // Neither adding Position nor removing Name changes whether the matcher is met, so they give no
  // event. The removal names Position, the last component to go.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"added 0 Name", "removed 0 Position (0,0)"}));
}

TEST_F(GroupTest, ListsMembersInTheOrderTheyJoined) {
  Group& group = context.GetGroup(MatcherOf(Slot::Position));
  std::vector<TestEntity*> e;
  for (int i = 0; i < 5; ++i) {
    e.push_back(context.CreateEntity());
    e.back()->AddPosition(i, 0);
  }
  e[1]->RemovePosition();
  e[3]->RemovePosition();
  EXPECT_EQ(Members(group), (std::vector<TestEntity*>{e[0], e[2], e[4]}));
  // Leaving gives up the place: e[1] comes back behind e[4], not between e[0] and e[2].
  e[1]->AddPosition(1, 0);
  e[2]->ReplacePosition(2, 2);  // a replace does not move a member
  EXPECT_EQ(Members(group), (std::vector<TestEntity*>{e[0], e[2], e[4], e[1]}));
  EXPECT_EQ(group.count(), 4u);
}

TEST_F(GroupTest, StaysInStepThroughManyChanges) {
  // Many members leave and join; the group always equals a scan of the context.
  Group& group = context.GetGroup(entities::AllOf({Slot::Position}).NoneOf({Slot::Frozen}));
  std::vector<TestEntity*> all;
  for (int i = 0; i < 300; ++i) {
    all.push_back(context.CreateEntity());
    all.back()->AddPosition(i, 0);
  }
  for (int round = 0; round < 5; ++round) {
    for (std::size_t i = 0; i < all.size(); ++i) {
      // Since 7 leaves 1 when divided by 3, each round toggles the 100 entities where i + round is
      // a multiple of 3. Rounds 0 to 2 freeze a different third each, until the group is empty;
      // rounds 3 and 4 thaw the first two of these again.
      if ((i * 7 + static_cast<std::size_t>(round)) % 3 == 0) all[i]->setFrozen(!all[i]->isFrozen());
    }
    std::vector<TestEntity*> expected;
    for (TestEntity* e : context.GetEntities<TestEntity>()) {
      if (!e->isFrozen()) expected.push_back(e);
    }
    std::vector<TestEntity*> members = Members(group);
    // Entities that rejoined stand at the end of the group but keep their place in the context, so
    // both lists are sorted and only membership is compared.
    std::sort(members.begin(), members.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(members, expected) << "round " << round;
  }
}

TEST_F(GroupTest, IteratingWhileMembersLeaveVisitsEachRemainingOnce) {
  Group& group = context.GetGroup(MatcherOf(Slot::Position));
  for (int i = 0; i < 40; ++i) context.CreateEntity()->AddPosition(i, 0);
  int visited = 0;
  for (TestEntity* e : group.GetEntities<TestEntity>()) {
    ++visited;
    e->Destroy();
    // Members that join during the loop are not visited.
    context.CreateEntity()->AddPosition(-1, 0);
  }
  // Each pass takes one member out and puts one in, so the group still holds 40. A walk that also
  // met the new members would not end.
  EXPECT_EQ(visited, 40);
  EXPECT_EQ(group.count(), 40u);
  for (TestEntity* e : group.GetEntities<TestEntity>()) EXPECT_EQ(e->position().x, -1);
}

TEST_F(GroupTest, SingleEntityIsNoneOneOrAnError) {
  Group& group = context.GetGroup(MatcherOf(Slot::Position));
  // An empty group gives null as an ordinary answer; with two members there is no single one to
  // give, so the call below throws.
  EXPECT_EQ(group.GetSingleEntity(), nullptr);
  TestEntity* a = context.CreateEntity();
  a->AddPosition(0, 0);
  EXPECT_EQ(group.GetSingleEntity<TestEntity>(), a);
  context.CreateEntity()->AddPosition(1, 1);
  try {
    (void)group.GetSingleEntity();
    FAIL() << "two entities gave a single one";
  } catch (const FrameworkException& e) {
    EXPECT_EQ(e.message(), "Cannot get the single entity from Group(AllOf(Position)): it holds 2 entities.");
  }
}

TEST_F(GroupTest, PrintsItsMatcherWithComponentNames) {
  EXPECT_EQ(context.GetGroup(entities::AllOf({Slot::Position, Slot::Velocity}).NoneOf({Slot::Destroyed})).ToString(),
            "Group(AllOf(Position, Velocity).NoneOf(Destroyed))");
}

TEST_F(GroupTest, ObserverChangesDuringANotificationApplyToTheNextOne) {
  Group& group = context.GetGroup(MatcherOf(Slot::Position));
  EventLog late;
  // Leaves on its first event and brings in `late`, which hears only later events.
  struct Leaver : entities::IGroupObserver {
    EventLog* late = nullptr;
    int heard = 0;
    void OnEntityAdded(Group& g, Entity&, int, const IComponent*) override {
      // Both calls change the observer list while this notification is still going through it.
      ++heard;
      g.RemoveObserver(*this);
      g.AddObserver(*late);
    }
    void OnEntityRemoved(Group&, Entity&, int, const IComponent*) override { ++heard; }
    void OnEntityUpdated(Group&, Entity&, int, const IComponent*, const IComponent*) override { ++heard; }
  } leaver;
  leaver.late = &late;
  group.AddObserver(leaver);
  group.AddObserver(log);
  group.AddObserver(log);  // a second subscription is ignored

  TestEntity* e = context.CreateEntity();
  e->AddPosition(1, 1);
  e->ReplacePosition(2, 2);
  // The leaver heard the add and nothing after. The log, subscribed behind it, still hears the add
  // although the list changed before its turn, and gets one line per event despite subscribing
  // twice.
  EXPECT_EQ(leaver.heard, 1);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"added 0 Position (1,1)", "updated 0 Position (1,1) -> (2,2)"}));
  EXPECT_EQ(late.lines, std::vector<std::string>{"updated 0 Position (1,1) -> (2,2)"});
}

TEST_F(GroupTest, ObserverMayChangeTheEntityItHearsAbout) {
  // Adding a component from inside an event keeps every group consistent.
  Group& positions = context.GetGroup(MatcherOf(Slot::Position));
  Group& moving = context.GetGroup(entities::AllOf({Slot::Position, Slot::Velocity}));
  struct Mover : entities::IGroupObserver {
    void OnEntityAdded(Group&, Entity& entity, int, const IComponent*) override {
      // The cast holds because TestContext creates TestEntity objects. This add runs nested,
      // before the outer AddPosition has returned.
      static_cast<TestEntity&>(entity).AddVelocity(1, 0);
    }
    void OnEntityRemoved(Group&, Entity&, int, const IComponent*) override {}
    void OnEntityUpdated(Group&, Entity&, int, const IComponent*, const IComponent*) override {}
  } mover;
  positions.AddObserver(mover);
  TestEntity* e = context.CreateEntity();
  e->AddPosition(0, 0);
  EXPECT_TRUE(moving.ContainsEntity(e));
  // The Position change and the nested Velocity change both concern this group, yet it must take
  // the entity in only once.
  EXPECT_EQ(moving.count(), 1u);
}

TEST_F(GroupTest, DestroyFinishesWhenAnObserverThrows) {
  // The error passes on, and the entity still leaves every group, gives its
  // components back and is reused.
  Group& positions = context.GetGroup(MatcherOf(Slot::Position));
  Group& moving = context.GetGroup(entities::AllOf({Slot::Position, Slot::Velocity}));
  Group& velocities = context.GetGroup(MatcherOf(Slot::Velocity));
  struct Thrower : entities::IGroupObserver {
    void OnEntityAdded(Group&, Entity&, int, const IComponent*) override {}
    void OnEntityRemoved(Group&, Entity&, int, const IComponent*) override { throw std::runtime_error("observer"); }
    void OnEntityUpdated(Group&, Entity&, int, const IComponent*, const IComponent*) override {}
  } thrower;
  positions.AddObserver(thrower);
  velocities.AddObserver(log);
  TestEntity* e = context.CreateEntity();
  e->AddPosition(1, 2);
  e->AddVelocity(3, 4);
  // Read after the adds, so the expected value is exactly one more, for the single Position the
  // entity gives back.
  const std::size_t spare = context.GetComponentPool(Slot::Position).count();

  EXPECT_THROW(e->Destroy(), std::runtime_error);
  EXPECT_FALSE(e->isEnabled());
  EXPECT_FALSE(e->hasPosition());
  EXPECT_FALSE(e->HasComponent(Slot::Velocity));
  EXPECT_EQ(positions.count() + moving.count() + velocities.count(), 0u);
  // The throw from the Position observer did not keep the Velocity observer from hearing its
  // event.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"added 0 Velocity", "removed 0 Velocity destroyed"}));
  EXPECT_EQ(context.GetComponentPool(Slot::Position).count(), spare + 1);
  EXPECT_EQ(context.count(), 0u);
  // Getting the same object back shows that it became reusable despite the throw.
  EXPECT_EQ(context.CreateEntity(), e);
}

}  // namespace
