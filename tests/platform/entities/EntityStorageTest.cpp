/*
 * Checks how contexts store entities: objects and their mask words laid out in blocks, reuse after
 * destroying, entity sets, retaining owners, and the order of group members. Several tests keep a
 * plain model beside the context, such as a vector of live entities or expected event texts, and
 * compare the two after each phase. An entity enters through CreateEntity, joins groups as
 * components are added, leaves them on Destroy and becomes reusable once no owner retains it.
 * Random orders use fixed seeds, so a failure repeats.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TestContext.h"
#include "platform/entities/ComponentMask.h"
#include "platform/entities/EntityHandle.h"
#include "platform/entities/EntitySet.h"
#include "platform/entities/EntityStorage.h"
#include "platform/entities/FrameworkException.h"
#include "platform/entities/Group.h"
#include "platform/entities/IGroupObserver.h"

namespace {

using entities::EntitySet;
using entities::FrameworkException;
using namespace entities_test;

TEST(EntityStorage, ManyEntitiesKeepTheirOwnComponentsThroughReuse) {
  // Several blocks of entity objects and column pages, churned at random: every
  // entity reads back what it was given, and groups and handles stay right.
  TestContext context;
  entities::Group& group = context.GetGroup(MatcherOf(Slot::Position));
  struct Live {
    TestEntity* entity;
    entities::EntityHandle<TestEntity> handle;
    int x;
  };
  std::vector<Live> live;
  std::vector<entities::EntityHandle<TestEntity>> stale;
  std::mt19937 random(7);
  int next = 0;
  for (int step = 0; step < 20000; ++step) {
    // Three steps in five create and two destroy, so about a fifth of the 20000 steps, some 4000
    // entities, remain at the end. The empty test comes first because the other branch takes a
    // remainder by live.size().
    if (live.empty() || random() % 5 < 3) {
      TestEntity* e = context.CreateEntity();
      e->AddPosition(next, -next);
      if (next % 3 == 0) e->AddName(std::to_string(next));
      live.push_back({e, entities::EntityHandle<TestEntity>(e), next});
      ++next;
    } else {
      const std::size_t at = random() % live.size();
      // The handle is kept as well as the pointer's fate: the object may soon serve a later
      // entity, and the handle has to notice that.
      stale.push_back(live[at].handle);
      live[at].entity->Destroy();
      live[at] = live.back();
      live.pop_back();
    }
  }
  ASSERT_GT(context.count(), 2000u);
  EXPECT_EQ(context.count(), live.size());
  EXPECT_EQ(group.count(), live.size());
  for (const Live& l : live) {
    ASSERT_EQ(l.handle.Get(), l.entity);
    EXPECT_EQ(l.entity->position().x, l.x);
    EXPECT_EQ(l.entity->position().y, -l.x);
    EXPECT_EQ(l.entity->HasComponent(Slot::Name), l.x % 3 == 0);
    if (l.x % 3 == 0) {
      EXPECT_EQ(l.entity->name().value, std::to_string(l.x));
    }
    EXPECT_TRUE(group.ContainsEntity(l.entity));
  }
  // These objects may hold newer entities by now, so a handle that looked only at the address
  // would give back the wrong one.
  for (const auto& handle : stale) EXPECT_EQ(handle.Get(), nullptr);
}

// An entity class whose framework part is not its first base, so the object
// and its Entity part have different addresses.
struct Tagged {
  virtual ~Tagged() = default;
  // Read back through the cast pointer; a wrong offset between the two parts, or a constructor not
  // run, would show here.
  int tag = 42;
};
class TaggedEntity : public Tagged, public entities::Entity {};

TEST(EntityStorage, EntityClassesWithTheEntityPartAnywhereAreFoundAgain) {
  const entities::ContextInfo info{"Tagged", kComponentNames, kComponentTypes};
  entities::Context context(Slot::Total, 0, info, &entities::MakeEntity<TaggedEntity>);
  std::vector<entities::Entity*> made;
  for (int i = 0; i < 300; ++i) made.push_back(context.CreateEntity());
  std::vector<entities::Entity*> listed;
  for (entities::Entity* e : context.GetEntities()) listed.push_back(e);
  EXPECT_EQ(listed, made);
  for (entities::Entity* e : made) {
    auto* tagged = dynamic_cast<TaggedEntity*>(e);
    ASSERT_NE(tagged, nullptr);
    EXPECT_EQ(tagged->tag, 42);
  }
}

TEST(EntityStorage, ContextsBeyondFiveHundredTwelveSlotsWork) {
  // Masks of so many slots leave the entity object for the heap.
  constexpr int kSlots = 600;
  std::vector<std::string> names;
  std::vector<std::string_view> nameViews;
  std::vector<entities::ComponentType> types;
  for (int i = 0; i < kSlots; ++i) {
    names.push_back("Slot" + std::to_string(i));
    types.push_back(entities::ComponentType::Data<PositionComponent>("PositionComponent"));
  }
  // The views are taken only once all names are in place: a growing vector moves its strings, and
  // a view of a short string would then point into freed memory.
  for (const std::string& n : names) nameViews.push_back(n);
  const entities::ContextInfo info{"Wide", nameViews, types};
  entities::Context context(kSlots, 0, info, &entities::MakeEntity<TestEntity>);
  entities::Group& group = context.GetGroup(entities::AllOf({3, 599}).NoneOf({580}));
  entities::Entity* e = context.CreateEntity();
  for (int slot : {3, 599}) e->AddComponent(slot, e->CreateComponent(slot));
  EXPECT_TRUE(group.ContainsEntity(e));
  EXPECT_EQ(e->GetComponentIndices(), (std::vector<int>{3, 599}));
  e->AddComponent(580, e->CreateComponent(580));
  EXPECT_FALSE(group.ContainsEntity(e));
  e->RemoveComponent(580);
  EXPECT_TRUE(group.ContainsEntity(e));
  e->Destroy();
  EXPECT_EQ(group.count(), 0u);
  e = context.CreateEntity();
  EXPECT_EQ(e->totalComponents(), kSlots);
  EXPECT_THROW((void)e->HasComponent(kSlots), FrameworkException);

  entities::ComponentMask mask(kSlots);
  mask.Set(599);
  // Copied before the move, so it must own its bits; words shared with the source would tie it to
  // what happens to the moved mask.
  const entities::ComponentMask copy = mask;
  entities::ComponentMask moved = std::move(mask);
  EXPECT_TRUE(copy.Test(599));
  EXPECT_TRUE(moved.Test(599));
  EXPECT_EQ(moved.NextSet(0), 599);
  EXPECT_EQ(copy.Count(), 1);
}

TEST(EntityStorage, SetsHoldTheEntitiesOfOneContext) {
  TestContext game;
  const entities::ContextInfo otherInfo{"Other", kComponentNames, kComponentTypes};
  entities::Context other(Slot::Total, 0, otherInfo, &entities::MakeEntity<TestEntity>);
  EntitySet<TestEntity> set;
  TestEntity* mine = game.CreateEntity();
  auto* foreign = other.CreateEntity<TestEntity>();  // the same id in another context
  EXPECT_TRUE(set.Add(mine));
  // Asking about a foreign entity, or removing it, just answers false, even though the set holds
  // an entity with the same id 0. Adding it is an error and leaves the set as it was.
  EXPECT_FALSE(set.Contains(foreign));
  EXPECT_FALSE(set.Remove(foreign));
  try {
    set.Add(foreign);
    FAIL() << "an entity of another context joined";
  } catch (const FrameworkException& e) {
    EXPECT_EQ(e.message(), "Cannot add entity 0 of Other to a set of Test entities.");
  }
  EXPECT_EQ(set.size(), 1u);
  EXPECT_FALSE(game.HasEntity(foreign));
  EXPECT_FALSE(game.GetGroup(MatcherOf(Slot::Position)).ContainsEntity(foreign));
}

TEST(EntityStorage, SetsStayRightAcrossTheSizeWhereTheyStartIndexing) {
  // Small sets search their members, larger ones index them; growing,
  // shrinking and clearing around that size keeps order and membership.
  TestContext context;
  std::vector<TestEntity*> e;
  for (int i = 0; i < 40; ++i) e.push_back(context.CreateEntity());
  EntitySet<TestEntity> set;
  std::vector<TestEntity*> model;
  // Compares order by iterating and membership for all 40 entities, so a member wrongly kept or
  // lost is seen as well as a misplaced one.
  auto check = [&](const char* when) {
    std::vector<TestEntity*> members;
    for (TestEntity* x : set) members.push_back(x);
    EXPECT_EQ(members, model) << when;
    for (TestEntity* x : e) {
      EXPECT_EQ(set.Contains(x), std::find(model.begin(), model.end(), x) != model.end()) << when;
    }
  };
  for (int round = 0; round < 3; ++round) {
    // Adds the 20 odd-numbered entities from 39 down to 1, so the expected order differs from
    // creation order.
    for (int i = 39; i >= 0; i -= 2) {
      set.Add(e[static_cast<std::size_t>(i)]);
      model.push_back(e[static_cast<std::size_t>(i)]);
    }
    check("grown");
    // Of the 14 multiples of 3 only the 7 odd ones are members, which leaves 13; removing the
    // other 7 must change nothing.
    for (int i = 0; i < 40; i += 3) {
      set.Remove(e[static_cast<std::size_t>(i)]);
      std::erase(model, e[static_cast<std::size_t>(i)]);
    }
    check("shrunk");
    set.Clear();
    model.clear();
    check("cleared");
  }
}

TEST(EntityStorage, EntitiesTakeRoomForTheMaskWordsOfTheirContextAlone) {
  // Neighbouring objects of a block are one entity apart: the object and the
  // mask words behind it, so a context of few slots has small entities.
  TestContext small;
  const auto* a = reinterpret_cast<const std::byte*>(small.CreateEntity());
  const auto* b = reinterpret_cast<const std::byte*>(small.CreateEntity());
  // Seven slots fit in one 64-bit word, so the step is the object plus a single word.
  EXPECT_EQ(b - a, static_cast<std::ptrdiff_t>(sizeof(TestEntity) + sizeof(std::uint64_t)));

  constexpr int kSlots = 600;  // ten mask words
  std::vector<std::string_view> names(kSlots, "Slot");
  std::vector<entities::ComponentType> types(kSlots,
                                             entities::ComponentType::Data<PositionComponent>("PositionComponent"));
  entities::Context wide(kSlots, 0, entities::ContextInfo{"Wide", names, types}, &entities::MakeEntity<TestEntity>);
  entities::Entity* first = wide.CreateEntity();
  entities::Entity* second = wide.CreateEntity();
  EXPECT_EQ(reinterpret_cast<const std::byte*>(second) - reinterpret_cast<const std::byte*>(first),
            static_cast<std::ptrdiff_t>(sizeof(TestEntity) + 10 * sizeof(std::uint64_t)));
  // Each object's words are its own.
  first->AddComponent(599, first->CreateComponent(599));
  second->AddComponent(0, second->CreateComponent(0));
  // Bit 599 lies in the last word behind the first entity, directly before the second; a wrong
  // word count would let one entity's bits land in the other.
  EXPECT_EQ(first->GetComponentIndices(), (std::vector<int>{599}));
  EXPECT_EQ(second->GetComponentIndices(), (std::vector<int>{0}));
}

TEST(EntityStorage, DestroyingTellsObserversThatCameAfterTheEntities) {
  // Destroying takes a quieter path while no group of the entity's slots has an
  // observer; an observer that arrives later must still hear every removal.
  TestContext context;
  entities::Group& positions = context.GetGroup(MatcherOf(Slot::Position));
  entities::Group& moving = context.GetGroup(entities::AllOf({Slot::Position, Slot::Velocity}));
  std::vector<TestEntity*> made;
  for (int i = 0; i < 3; ++i) {
    TestEntity* e = context.CreateEntity();
    e->AddPosition(i, 0);
    e->AddVelocity(1, 1);
    made.push_back(e);
  }
  made[0]->Destroy();  // quietly
  struct Log : entities::IGroupObserver {
    std::vector<std::string> events;
    void OnEntityAdded(entities::Group&, entities::Entity&, int, const entities::IComponent*) override {}
    void OnEntityRemoved(entities::Group& group, entities::Entity& e, int index, const entities::IComponent*) override {
      events.push_back(std::to_string(e.creationIndex()) + (&group == &movingGroup ? " moving " : " positions ") +
                       std::to_string(index));
    }
    void OnEntityUpdated(entities::Group&, entities::Entity&, int, const entities::IComponent*,
                         const entities::IComponent*) override {}
    // OnEntityRemoved compares the group's address with this one, so a single log can serve both
    // groups.
    const entities::Group& movingGroup;
    explicit Log(const entities::Group& m) : movingGroup(m) {}
  } log(moving);
  moving.AddObserver(log);
  made[1]->Destroy();
  positions.AddObserver(log);
  made[2]->Destroy();
  // Entity 0 left before anyone listened, and entity 1 while only the moving group had an
  // observer. Each group reports one removal per entity, under the Position slot, though the
  // entity loses Velocity too. For entity 2 the positions group is told first.
  const std::vector<std::string> expected = {"1 moving " + std::to_string(Slot::Position),
                                             "2 positions " + std::to_string(Slot::Position),
                                             "2 moving " + std::to_string(Slot::Position)};
  EXPECT_EQ(log.events, expected);
  EXPECT_EQ(positions.count(), 0u);
  EXPECT_EQ(moving.count(), 0u);
  EXPECT_EQ(context.count(), 0u);
}

TEST(EntityStorage, GroupsKeepTheirMembersInOrderWhicheverOrderEntitiesGo) {
  // Destroying in join order walks every set quickly; other orders, an owner
  // and pools that must grow finish the careful way from where that walk stopped.
  for (const std::string_view order : {"joined", "reversed", "alternate", "shuffled"}) {
    SCOPED_TRACE(order);
    TestContext context;
    entities::Group& positioned = context.GetGroup(MatcherOf(Slot::Position));
    entities::Group& moving =
        context.GetGroup(entities::AllOf({Slot::Position, Slot::Velocity}).NoneOf({Slot::Frozen}));
    entities::Group& named = context.GetGroup(MatcherOf(Slot::Name));
    std::vector<TestEntity*> made;
    for (int i = 0; i < 300; ++i) {
      TestEntity* e = context.CreateEntity();
      e->AddPosition(i, i);
      if (i % 2 == 0) e->AddVelocity(1, 1);
      if (i % 3 == 0) e->AddName(std::to_string(i));
      // Frozen is set last, so an entity that also has a velocity, such as 14, joins the moving
      // group and leaves it again before any destroying.
      if (i % 7 == 0) e->setFrozen(true);
      made.push_back(e);
    }
    int owner = 0;
    // This entity is destroyed in the joined and alternate orders; in the reversed one only 299
    // down to 50 go, so there it stays alive.
    made[5]->Retain(&owner);
    std::vector<TestEntity*> going = made;
    if (order == "reversed") std::reverse(going.begin(), going.end());
    if (order == "alternate") {
      // Puts the 150 even entities first, then the odd ones, each part in join order. The
      // positions are read here, so this has to run before anything is destroyed.
      std::stable_partition(going.begin(), going.end(), [&](TestEntity* e) { return e->position().x % 2 == 0; });
    }
    if (order == "shuffled") std::shuffle(going.begin(), going.end(), std::mt19937(11));
    going.resize(250);

    std::vector<TestEntity*> alive = made;
    // Each entity finished joining before the next was created, so the living ones in creation
    // order, filtered by the matcher, give the order the group must show.
    const auto expect = [&](entities::Group& group) {
      std::vector<TestEntity*> want;
      for (TestEntity* e : alive) {
        if (group.matcher().Matches(e->componentMask())) want.push_back(e);
      }
      std::vector<TestEntity*> got;
      EXPECT_EQ(group.GetEntities(got), want) << group.ToString();
    };
    for (std::size_t k = 0; k < going.size(); ++k) {
      going[k]->Destroy();
      std::erase(alive, going[k]);
      // Compares at k = 0, 41, 82 and so on up to 246, and after the last destroy at k = 249, so a
      // group that goes wrong part-way is noticed near that point.
      if (k % 41 == 0 || k + 1 == going.size()) {
        for (entities::Group* group : {&positioned, &moving, &named}) expect(*group);
      }
    }
    EXPECT_EQ(context.count(), alive.size());
    // Objects come back bare, and the retained one stays out of reuse.
    for (std::size_t i = 0; i < going.size(); ++i) {
      TestEntity* e = context.CreateEntity();
      EXPECT_TRUE(e->GetComponentIndices().empty());
      EXPECT_NE(e, made[5]);
    }
    // The new entities have no components, so they may not have joined any of these groups.
    for (entities::Group* group : {&positioned, &moving, &named}) expect(*group);
    made[5]->Release(&owner);
  }
}

TEST(EntityStorage, ManyOwnersRetainAndReleaseInAnyOrder) {
  TestContext context;
  TestEntity* e = context.CreateEntity();
  // Owners are told apart by address; the test gives these integers no value and reads none.
  int owners[9];
  for (int& owner : owners) e->Retain(&owner);
  EXPECT_EQ(e->retainCount(), 9);
  for (const int& owner : owners) EXPECT_TRUE(e->IsRetainedBy(&owner));
  e->Destroy();
  // Releases eight of the nine. Leaving out 5, in the middle, means the remaining owner must still
  // be found after its neighbours are gone.
  for (int i : {4, 0, 8, 1, 7, 2, 6, 3}) e->Release(&owners[i]);
  // Destroyed but still owned, the entity counts as retained; the last release is what makes it
  // reusable.
  EXPECT_EQ(context.retainedEntitiesCount(), 1u);
  EXPECT_TRUE(e->IsRetainedBy(&owners[5]));
  EXPECT_FALSE(e->IsRetainedBy(&owners[4]));
  e->Release(&owners[5]);
  EXPECT_EQ(context.retainedEntitiesCount(), 0u);
  EXPECT_EQ(context.reusableEntitiesCount(), 1u);
  // The object comes back with room for owners and none of the old ones.
  TestEntity* again = context.CreateEntity();
  ASSERT_EQ(again, e);
  EXPECT_EQ(again->retainCount(), 0);
  again->Retain(&owners[0]);
  EXPECT_TRUE(again->IsRetainedBy(&owners[0]));
  again->Release(&owners[0]);
}

}  // namespace
