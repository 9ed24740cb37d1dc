/*
 * Compares EntitySet with a plain vector that is kept in step, and changes sets while they are
 * being walked. The rules checked are that members come out in join order, that a member removed
 * ahead of the walk is skipped, and that one added during the walk is not visited. The entities
 * belong to a local TestContext and serve only as distinct pointers, so no components are needed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <ranges>
#include <vector>

#include "TestContext.h"
#include "platform/entities/EntitySet.h"

namespace {

using entities::EntitySet;
using entities_test::TestContext;
using entities_test::TestEntity;

// A forward range allows several passes over a const set, which also suits the range algorithm
// used in Contents.
static_assert(std::ranges::forward_range<const EntitySet<TestEntity>>);

std::vector<TestEntity*> Contents(const EntitySet<TestEntity>& set) {
  std::vector<TestEntity*> out;
  std::ranges::copy(set, std::back_inserter(out));
  return out;
}

// The context owns the entities, so the returned pointers must not be used after it is gone.
std::vector<TestEntity*> MakeEntities(TestContext& context, int n) {
  std::vector<TestEntity*> out;
  for (int i = 0; i < n; ++i) out.push_back(context.CreateEntity());
  return out;
}

TEST(EntitySet, MatchesAnOrderedModelThroughHeavyChurn) {
  // Many members, removals in every position and re-adds: the set keeps join
  // order, finds every member and nothing else.
  TestContext context;
  const std::vector<TestEntity*> objects = MakeEntities(context, 3000);
  EntitySet<TestEntity> set;
  std::vector<TestEntity*> model;
  // The fixed seed gives the same sequence of steps in every run, so a failure can be repeated.
  std::mt19937 random(12345);
  for (int step = 0; step < 60000; ++step) {
    TestEntity* object = objects[random() % objects.size()];
    auto it = std::find(model.begin(), model.end(), object);
    // About two steps in three add and one removes. Add reports whether the member was new, and
    // Remove whether it was there.
    if (random() % 3 != 0) {
      EXPECT_EQ(set.Add(object), it == model.end());
      if (it == model.end()) model.push_back(object);
    } else {
      EXPECT_EQ(set.Remove(object), it != model.end());
      if (it != model.end()) model.erase(it);
    }
    // The full comparison runs at step 0, 5000, 10000 and so on; the return values are checked at
    // every step.
    if (step % 5000 == 0) {
      ASSERT_EQ(Contents(set), model) << "step " << step;
    }
  }
  ASSERT_EQ(Contents(set), model);
  EXPECT_EQ(set.size(), model.size());
  for (TestEntity* object : objects) {
    EXPECT_EQ(set.Contains(object), std::find(model.begin(), model.end(), object) != model.end());
  }
}

TEST(EntitySet, MembersLeavingInJoinOrderKeepTheRestInOrder) {
  // A queue: the oldest member leaves as a new one joins, sometimes during a
  // walk, which must still see the members in join order.
  TestContext context;
  const std::vector<TestEntity*> objects = MakeEntities(context, 200);
  EntitySet<TestEntity> set;
  std::vector<TestEntity*> model;
  std::size_t next = 0;
  for (int step = 0; step < 2000; ++step) {
    TestEntity* joining = objects[next++ % objects.size()];
    if (set.Contains(joining)) {
      // Only the oldest is ever that old: let it leave first.
      ASSERT_EQ(model.front(), joining);
      set.Remove(joining);
      model.erase(model.begin());
    }
    set.Add(joining);
    model.push_back(joining);
    if (step % 7 == 0 && model.size() > 2) {
      std::vector<TestEntity*> visited;
      for (TestEntity* member : set) {
        visited.push_back(member);
        if (visited.size() == 1) {
          // The model is left alone until the walk ends, so model[0] and model[1] still name the
          // two oldest members here.
          set.Remove(model[0]);  // the one being visited
          set.Remove(model[1]);  // not visited yet: skipped
        }
      }
      // The first member was visited before it left and only the second was missed. At step 7, for
      // example, the set holds 8 members, 7 are visited and 6 remain.
      EXPECT_EQ(visited.size(), model.size() - 1) << "step " << step;
      model.erase(model.begin(), model.begin() + 2);
    }
    ASSERT_EQ(Contents(set), model) << "step " << step;
    ASSERT_EQ(set.First(), model.empty() ? nullptr : model.front());
  }
  for (TestEntity* member : model) set.Remove(member);
  EXPECT_TRUE(set.empty());
  EXPECT_EQ(set.First(), nullptr);
}

TEST(EntitySet, EmptiedInJoinOrderFillsAgainInOrder) {
  // Every member leaves oldest first, once with a walk under way; the set then
  // holds the newcomers alone, in their order.
  TestContext context;
  const std::vector<TestEntity*> objects = MakeEntities(context, 40);
  EntitySet<TestEntity> set;
  // Both rounds use the same set, so the second also shows that the first left nothing behind.
  for (bool walking : {false, true}) {
    for (TestEntity* e : objects) set.Add(e);
    if (walking) {
      for (TestEntity* member : set) {
        // On the first visit all 40 members leave, the current one included, so the walk has to
        // end there.
        if (member == objects.front()) {
          for (TestEntity* e : objects) set.Remove(e);
        }
      }
    } else {
      for (TestEntity* e : objects) set.Remove(e);
    }
    EXPECT_TRUE(set.empty());
    EXPECT_EQ(set.First(), nullptr);
    // The last 20 objects in reverse, from objects[39] down to objects[20]. An order left over
    // from the first filling would show, and objects.front() is not among them.
    const std::vector<TestEntity*> newcomers(objects.rbegin(), objects.rbegin() + 20);
    for (TestEntity* e : newcomers) set.Add(e);
    EXPECT_EQ(Contents(set), newcomers);
    EXPECT_FALSE(set.Contains(objects.front()));
    for (TestEntity* e : newcomers) set.Remove(e);
  }
}

TEST(EntitySet, IterationToleratesChangesToTheSet) {
  TestContext context;
  const std::vector<TestEntity*> e = MakeEntities(context, 10);
  EntitySet<TestEntity> set;
  // Only e[0] to e[5] join at first, which leaves e[7] free to join during the walk.
  for (int i = 0; i < 6; ++i) set.Add(e[static_cast<std::size_t>(i)]);
  std::vector<TestEntity*> visited;
  for (TestEntity* member : set) {
    visited.push_back(member);
    if (member == e[1]) {
      set.Remove(e[2]);  // not yet visited: skipped
      set.Remove(e[0]);  // already visited
      set.Add(e[7]);     // joined during the loop: not visited
    }
  }
  EXPECT_EQ(visited, (std::vector<TestEntity*>{e[0], e[1], e[3], e[4], e[5]}));
  EXPECT_EQ(Contents(set), (std::vector<TestEntity*>{e[1], e[3], e[4], e[5], e[7]}));
}

TEST(EntitySet, ClearDuringIterationEndsTheVisit) {
  TestContext context;
  const std::vector<TestEntity*> e = MakeEntities(context, 4);
  EntitySet<TestEntity> set;
  for (TestEntity* o : e) set.Add(o);
  int visited = 0;
  for (TestEntity* member : set) {
    (void)member;
    ++visited;
    // Clearing removes the member being visited as well, and the loop must still step on from it
    // and stop.
    set.Clear();
  }
  EXPECT_EQ(visited, 1);
  EXPECT_TRUE(set.empty());
  // A former member can join again after the clear and is then the only one, and the first.
  set.Add(e[2]);
  EXPECT_EQ(Contents(set), std::vector<TestEntity*>{e[2]});
  EXPECT_EQ(set.First(), e[2]);
}

}  // namespace
