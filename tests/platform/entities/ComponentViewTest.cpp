/*
 * Checks the views that let a caller walk a group's components directly, with or without the
 * entities that own them. Each test fills a context, gets a group from it and compares what the
 * view yields with the group's own entities, or with values worked out by hand. A view hands out
 * references to the live components, so writes reach the entities, and it may be made only for
 * slots that the group's matcher demands of its members.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "TestContext.h"
#include "platform/entities/ComponentView.h"
#include "platform/entities/FrameworkException.h"
#include "platform/entities/Group.h"

namespace {

using entities::FrameworkException;
using entities::Group;
using namespace entities_test;

class ComponentViewTest : public testing::Test {
 protected:
  // Entities 0..n-1 with Position (i, 10 i); every even one also with Velocity (i, 0).
  std::vector<TestEntity*> Populate(int n) {
    std::vector<TestEntity*> made;
    for (int i = 0; i < n; ++i) {
      TestEntity* e = context.CreateEntity();
      e->AddPosition(i, 10 * i);
      if (i % 2 == 0) e->AddVelocity(i, 0);
      made.push_back(e);
    }
    return made;
  }

  TestContext context;
};

TEST_F(ComponentViewTest, ReadsTheMembersComponentsInMemberOrder) {
  // Enough members to span column pages, with holes from leavers and reused ids.
  std::vector<TestEntity*> made = Populate(700);
  // Takes out 0, 3, 6 and so on up to 699, which is 234 entities. The 100 made next can reuse what
  // these left behind, so member order no longer has to follow the order of storage.
  for (std::size_t i = 0; i < made.size(); i += 3) made[i]->Destroy();
  Populate(100);
  Group& moving = context.GetGroup(entities::AllOf({Slot::Position, Slot::Velocity}));

  // Addresses are collected rather than values: the second Populate repeats the positions of the
  // first, so equal values would not prove that the view found the right instance.
  std::vector<const PositionComponent*> expectedPositions;
  std::vector<const VelocityComponent*> expectedVelocities;
  std::vector<TestEntity*> expectedEntities;
  for (TestEntity* e : moving.GetEntities<TestEntity>()) {
    expectedEntities.push_back(e);
    expectedPositions.push_back(&e->position());
    expectedVelocities.push_back(&e->GetComponent<VelocityComponent>(Slot::Velocity));
  }
  // Of the 350 even entities 117 were destroyed as multiples of 6, which leaves 233; the second
  // batch adds 50, so 283 are expected. The check keeps the comparisons below from passing on a
  // nearly empty group.
  ASSERT_GT(expectedEntities.size(), 250u);

  std::vector<const PositionComponent*> positions;
  for (const PositionComponent& p : moving.Components<PositionComponent>(Slot::Position)) positions.push_back(&p);
  EXPECT_EQ(positions, expectedPositions);

  std::vector<const PositionComponent*> pairedPositions;
  std::vector<const VelocityComponent*> pairedVelocities;
  // The names bind to references inside the yielded value, so taking their addresses gives the
  // components themselves although the loop variable is declared by value.
  for (auto [p, v] : moving.Components<PositionComponent, VelocityComponent>(Slot::Position, Slot::Velocity)) {
    pairedPositions.push_back(&p);
    pairedVelocities.push_back(&v);
  }
  EXPECT_EQ(pairedPositions, expectedPositions);
  EXPECT_EQ(pairedVelocities, expectedVelocities);

  std::vector<TestEntity*> entities;
  std::vector<const PositionComponent*> theirPositions;
  for (auto [e, p] : moving.EntitiesWith<TestEntity, PositionComponent>(Slot::Position)) {
    entities.push_back(&e);
    theirPositions.push_back(&p);
  }
  EXPECT_EQ(entities, expectedEntities);
  EXPECT_EQ(theirPositions, expectedPositions);
  // The size can be asked without walking the view, and equals the number of members.
  EXPECT_EQ(moving.Components<PositionComponent>(Slot::Position).size(), moving.count());
}

TEST_F(ComponentViewTest, WritesThroughTheViewAreTheEntitiesComponents) {
  Populate(50);
  Group& moving = context.GetGroup(entities::AllOf({Slot::Position, Slot::Velocity}));
  for (auto [p, v] : moving.Components<PositionComponent, VelocityComponent>(Slot::Position, Slot::Velocity)) {
    // A plain assignment to the stored component, with no Replace call. Position x and velocity dx
    // both start as i, so entity 4 ends at 4 + 4 = 8, twice its dx.
    p.x += v.dx;
  }
  for (TestEntity* e : moving.GetEntities<TestEntity>()) {
    EXPECT_EQ(e->position().x, 2 * e->GetComponent<VelocityComponent>(Slot::Velocity).dx);
  }
}

TEST_F(ComponentViewTest, ChangesDuringTheWalkFollowTheSetsRules) {
  std::vector<TestEntity*> e = Populate(6);
  Group& positions = context.GetGroup(MatcherOf(Slot::Position));
  std::vector<int> seen;
  for (const PositionComponent& p : positions.Components<PositionComponent>(Slot::Position)) {
    seen.push_back(p.x);
    // The changes are made once, in the middle of the walk, so that they hit a member already
    // passed as well as members still to come.
    if (p.x == 1) {
      e[2]->RemovePosition();                      // not yet visited: skipped
      e[0]->Destroy();                             // already visited
      e[3]->ReplacePosition(33, 0);                // read as the new instance
      context.CreateEntity()->AddPosition(99, 0);  // joined during the walk: not visited
    }
  }
  // The walk still reaches entity 3 in its old place but reads 33, so the component is looked up
  // when its turn comes and not when the walk starts.
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 33, 4, 5}));
  std::vector<int> after;
  for (const PositionComponent& p : positions.Components<PositionComponent>(Slot::Position)) after.push_back(p.x);
  // A fresh walk lacks the destroyed entity 0 and entity 2, which lost its position; the newcomer
  // stands at the end.
  EXPECT_EQ(after, (std::vector<int>{1, 33, 4, 5, 99}));
}

TEST_F(ComponentViewTest, RefusesSlotsAMemberMayLackAndTheWrongClass) {
  // Only Position is sure to be on every member. One may have just Name or just Size, and Frozen
  // keeps an entity out.
  Group& group =
      context.GetGroup(entities::AllOf({Slot::Position}).AnyOf({Slot::Name, Slot::Size}).NoneOf({Slot::Frozen}));
  struct Case {
    const char* name;
    // Wrapped in a function so that the exception is thrown inside the try block below, not while
    // the table is built.
    std::function<void()> read;
    std::string message;
  };
  // The views are thrown away without being walked, so the refusal has to come when they are made.
  // One bad slot is enough: Position is allowed, but asking for it along with Velocity fails.
  // Total has no component name, so its message gives the index.
  const Case cases[] = {
      {"any-of slot", [&] { (void)group.Components<NameComponent>(Slot::Name); },
       "Cannot read Name through Group(AllOf(Position).AnyOf(Name, Size).NoneOf(Frozen)): its members need not hold "
       "it."},
      {"none-of slot", [&] { (void)group.Components<FrozenComponent>(Slot::Frozen); },
       "Cannot read Frozen through Group(AllOf(Position).AnyOf(Name, Size).NoneOf(Frozen)): its members need not "
       "hold it."},
      {"unrelated slot among others",
       [&] { (void)group.Components<PositionComponent, VelocityComponent>(Slot::Position, Slot::Velocity); },
       "Cannot read Velocity through Group(AllOf(Position).AnyOf(Name, Size).NoneOf(Frozen)): its members need not "
       "hold it."},
      {"out of range", [&] { (void)group.Components<PositionComponent>(Slot::Total); },
       "Cannot read component index 7 through Group(AllOf(Position).AnyOf(Name, Size).NoneOf(Frozen)): its members "
       "need not hold it."},
  };
  for (const Case& c : cases) {
    try {
      c.read();
      ADD_FAILURE() << c.name << ": no exception";
    } catch (const FrameworkException& e) {
      EXPECT_EQ(e.message(), c.message) << c.name;
      // Only the presence of a hint is checked, so its wording can change freely, unlike the
      // message.
      EXPECT_FALSE(e.hint().empty()) << c.name;
    }
  }
  // Here the slot is one that members must hold, but the class asked for is not the one stored
  // there, which is a separate check with its own message.
  try {
    (void)group.EntitiesWith<TestEntity, VelocityComponent>(Slot::Position);
    ADD_FAILURE() << "wrong class: no exception";
  } catch (const FrameworkException& e) {
    EXPECT_NE(e.message().find("the slot holds PositionComponent"), std::string::npos) << e.message();
  }
}

TEST_F(ComponentViewTest, EmptyGroupYieldsNothing) {
  // The matcher demands Size, so the view is granted; having no members gives an empty range and
  // not an exception.
  Group& group = context.GetGroup(MatcherOf(Slot::Size));
  int visited = 0;
  for (SizeComponent& s : group.Components<SizeComponent>(Slot::Size)) {
    (void)s;
    ++visited;
  }
  EXPECT_EQ(visited, 0);
  EXPECT_TRUE(group.Components<SizeComponent>(Slot::Size).empty());
}

}  // namespace
