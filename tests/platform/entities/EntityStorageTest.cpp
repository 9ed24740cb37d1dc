#include <gtest/gtest.h>

#include <algorithm>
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
    if (live.empty() || random() % 5 < 3) {
      TestEntity* e = context.CreateEntity();
      e->AddPosition(next, -next);
      if (next % 3 == 0) e->AddName(std::to_string(next));
      live.push_back({e, entities::EntityHandle<TestEntity>(e), next});
      ++next;
    } else {
      const std::size_t at = random() % live.size();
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
  for (const auto& handle : stale) EXPECT_EQ(handle.Get(), nullptr);
}

// An entity class whose framework part is not its first base, so the object
// and its Entity part have different addresses.
struct Tagged {
  virtual ~Tagged() = default;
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
  EXPECT_EQ(e->totalComponents(), kSlots);
  EXPECT_THROW((void)e->HasComponent(kSlots), FrameworkException);

  entities::ComponentMask mask(kSlots);
  mask.Set(599);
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
  auto check = [&](const char* when) {
    std::vector<TestEntity*> members;
    for (TestEntity* x : set) members.push_back(x);
    EXPECT_EQ(members, model) << when;
    for (TestEntity* x : e) {
      EXPECT_EQ(set.Contains(x), std::find(model.begin(), model.end(), x) != model.end()) << when;
    }
  };
  for (int round = 0; round < 3; ++round) {
    for (int i = 39; i >= 0; i -= 2) {
      set.Add(e[static_cast<std::size_t>(i)]);
      model.push_back(e[static_cast<std::size_t>(i)]);
    }
    check("grown");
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

}  // namespace
