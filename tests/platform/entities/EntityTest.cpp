/*
 * Checks what a single entity does for its callers: components held by slot, pooling of replaced
 * and removed instances, shared flag components, error texts, printing and retain counts. The
 * fixture gives each test a fresh context with one entity, so messages can name entity 0 and pool
 * counts are predictable. Typed calls such as AddPosition take an instance from the slot's pool,
 * fill it and attach it; replacing or removing sends the old instance back. Tests of error texts
 * go through FailureOf, which returns the message for comparison.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TestContext.h"
#include "platform/entities/ComponentPool.h"
#include "platform/entities/Entity.h"
#include "platform/entities/FrameworkException.h"

namespace {

using entities::FrameworkException;
using namespace entities_test;

// Runs `action`, expects the framework's exception and returns its message.
std::string FailureOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const FrameworkException& e) {
    EXPECT_FALSE(e.hint().empty()) << e.message();
    return e.message();
  }
  // Reached only when the action returned normally. ADD_FAILURE records that and lets the function
  // still return a string; FAIL would not compile here, as it returns without a value.
  ADD_FAILURE() << "no exception";
  return {};
}

class EntityTest : public testing::Test {
 protected:
  TestContext context;
  // Initialised from the context, which must therefore stay declared above it.
  TestEntity* entity = context.CreateEntity();
};

TEST_F(EntityTest, AddedComponentIsHeldAtItsSlot) {
  entity->AddPosition(1, 2);
  EXPECT_TRUE(entity->HasComponent(Slot::Position));
  EXPECT_FALSE(entity->HasComponent(Slot::Velocity));
  EXPECT_EQ(entity->position().x, 1);
  EXPECT_EQ(entity->position().y, 2);
  EXPECT_EQ(entity->GetComponent(Slot::Position), &entity->position());
  EXPECT_EQ(entity->GetComponentIndices(), std::vector<int>{Slot::Position});
  EXPECT_TRUE(entity->isEnabled());
}

TEST_F(EntityTest, AddingAComponentTwiceFailsAndKeepsTheFirst) {
  entity->AddPosition(1, 2);
  // AddPosition has already taken and filled an instance by the time the occupied slot makes the
  // add fail.
  const std::string message = FailureOf([&] { entity->AddPosition(3, 4); });
  EXPECT_EQ(message, "Cannot add Position to entity 0 of Test: it already has one.");
  EXPECT_EQ(entity->position().x, 1);
  // The refused instance is not lost: it waits in the pool.
  EXPECT_EQ(context.GetComponentPool(Slot::Position).count(), 1u);
}

TEST_F(EntityTest, ReplaceAddsAComponentTheEntityLacks) {
  entity->ReplacePosition(5, 6);
  EXPECT_TRUE(entity->hasPosition());
  EXPECT_EQ(entity->position().x, 5);
}

TEST_F(EntityTest, ReplacedInstanceIsTheNextOneHandedOutForItsSlot) {
  entity->AddPosition(1, 2);
  const PositionComponent* first = &entity->position();
  entity->ReplacePosition(3, 4);
  // The new instance is taken while the old one is still attached, so the two differ; the old one
  // then waits in the pool alone.
  EXPECT_NE(&entity->position(), first);
  EXPECT_EQ(context.GetComponentPool(Slot::Position).count(), 1u);

  TestEntity* other = context.CreateEntity();
  other->AddPosition(7, 8);
  EXPECT_EQ(&other->position(), first);
  EXPECT_EQ(other->position().x, 7);
}

TEST_F(EntityTest, RemovedInstanceGoesBackToItsSlotPool) {
  entity->AddVelocity(1, 1);
  entities::IComponent* removed = entity->GetComponent(Slot::Velocity);
  entity->RemoveComponent(Slot::Velocity);
  EXPECT_FALSE(entity->HasComponent(Slot::Velocity));
  // CreateComponent takes the instance out of the pool but does not attach it; that would need an
  // AddComponent call.
  EXPECT_EQ(entity->CreateComponent(Slot::Velocity), removed);
}

TEST_F(EntityTest, RepeatedReplacingMakesNoNewInstances) {
  entity->AddPosition(0, 0);
  entity->ReplacePosition(1, 1);
  // Two exist by now, one attached and one pooled. Each further replace swaps their roles, so the
  // total stays 2 over 100 replaces. createdCount tells how many were ever made, not how many are
  // waiting.
  const std::size_t made = context.GetComponentPool(Slot::Position).createdCount();
  for (int i = 0; i < 100; ++i) entity->ReplacePosition(i, i);
  EXPECT_EQ(context.GetComponentPool(Slot::Position).createdCount(), made);
  EXPECT_EQ(made, 2u);
}

TEST_F(EntityTest, ReplacingWithTheHeldInstanceKeepsItOutOfThePool) {
  entity->AddPosition(1, 2);
  entities::IComponent* held = entity->GetComponent(Slot::Position);
  entity->ReplaceComponent(Slot::Position, held);
  EXPECT_EQ(entity->GetComponent(Slot::Position), held);
  // If the held instance were pooled as the replaced one, the next entity to ask for a Position
  // would receive a component still in use.
  EXPECT_TRUE(context.GetComponentPool(Slot::Position).empty());
}

TEST_F(EntityTest, ReplacingWithNullRemovesAndIsIgnoredWhenAbsent) {
  // Null for an empty slot does nothing, and null for a filled one, below, acts as a removal.
  // AddComponent, by contrast, refuses null.
  entity->ReplaceComponent(Slot::Position, nullptr);
  EXPECT_FALSE(entity->hasPosition());
  entity->AddPosition(1, 2);
  entity->ReplaceComponent(Slot::Position, nullptr);
  EXPECT_FALSE(entity->hasPosition());
}

TEST_F(EntityTest, MissingComponentsAreReported) {
  struct Case {
    const char* name;
    std::function<void(TestEntity&)> action;
    std::string message;
  };
  const Case cases[] = {
      {"get", [](TestEntity& e) { (void)e.GetComponent(Slot::Name); },
       "Cannot get Name of entity 0 of Test: it has none."},
      {"typed get", [](TestEntity& e) { (void)e.position(); }, "Cannot get Position of entity 0 of Test: it has none."},
      {"remove", [](TestEntity& e) { e.RemoveComponent(Slot::Name); },
       "Cannot remove Name of entity 0 of Test: it has none."},
      {"add null", [](TestEntity& e) { e.AddComponent(Slot::Name, nullptr); },
       "Cannot add a null Name to entity 0 of Test."},
  };
  // The cases share one entity, so each must leave it empty for the next.
  for (const Case& c : cases) {
    EXPECT_EQ(FailureOf([&] { c.action(*entity); }), c.message) << c.name;
    EXPECT_TRUE(entity->GetComponentIndices().empty()) << c.name;
  }
}

TEST_F(EntityTest, OutOfRangeIndicesAreRefused) {
  // Valid indices run from 0 to 6: the list has one below, the first one above and one far beyond.
  for (int index : {-1, Slot::Total, 1000}) {
    EXPECT_THROW((void)entity->HasComponent(index), FrameworkException) << index;
    EXPECT_THROW((void)entity->GetComponent(index), FrameworkException) << index;
    EXPECT_THROW((void)entity->CreateComponent(index), FrameworkException) << index;
    EXPECT_THROW(entity->RemoveComponent(index), FrameworkException) << index;
  }
  const std::string message = FailureOf([&] { (void)entity->HasComponent(7); });
  EXPECT_EQ(message, "Cannot test for component index 7 on entity 0 of Test: it has 7 component slots.");
}

TEST_F(EntityTest, DestroyedEntityTakesNoChanges) {
  entity->AddPosition(1, 2);
  entity->Destroy();
  // The pointer still shows the destroyed entity because this test creates no other one
  // afterwards, so the object is not handed out again.
  EXPECT_FALSE(entity->isEnabled());
  EXPECT_TRUE(entity->GetComponentIndices().empty());

  struct Case {
    const char* name;
    std::function<void(TestEntity&)> action;
  };
  const Case cases[] = {
      {"add", [](TestEntity& e) { e.AddPosition(1, 1); }},
      {"replace", [](TestEntity& e) { e.ReplacePosition(1, 1); }},
      {"remove", [](TestEntity& e) { e.RemoveComponent(Slot::Position); }},
      {"set flag", [](TestEntity& e) { e.setFrozen(true); }},
      {"destroy", [](TestEntity& e) { e.Destroy(); }},
  };
  for (const Case& c : cases) {
    const std::string message = FailureOf([&] { c.action(*entity); });
    // The messages differ by operation, so only the word they share is looked for.
    EXPECT_NE(message.find("destroyed"), std::string::npos) << c.name << ": " << message;
  }
  entity->setFrozen(false);  // already clear: nothing to do, nothing to refuse
  EXPECT_TRUE(entity->GetComponentIndices().empty());
}

TEST_F(EntityTest, FlagsShareOneInstanceAndAreNeverMade) {
  TestEntity* other = context.CreateEntity();
  entity->setFrozen(true);
  other->setFrozen(true);
  // A flag is told by its slot being filled, so both entities can point to one instance.
  entities::IComponent* shared = &entities::SharedFlagComponent<FrozenComponent>();
  EXPECT_EQ(entity->GetComponent(Slot::Frozen), shared);
  EXPECT_EQ(other->GetComponent(Slot::Frozen), shared);

  entity->setFrozen(false);
  EXPECT_TRUE(other->isFrozen());
  other->setFrozen(false);
  // Both removals pooled the shared instance; the next setter takes it from there.
  entities::ComponentPool& pool = context.GetComponentPool(Slot::Frozen);
  // The same pointer is in the pool twice, once for each removal, so count is not a number of
  // distinct instances.
  EXPECT_EQ(pool.count(), 2u);
  entity->setFrozen(true);
  EXPECT_EQ(pool.count(), 1u);
  EXPECT_EQ(entity->GetComponent(Slot::Frozen), shared);
  EXPECT_EQ(pool.createdCount(), 0u);
}

TEST_F(EntityTest, SettingAFlagTwiceAddsItOnce) {
  entity->setFrozen(true);
  // Adding to an occupied slot throws, so the setter must treat a repeated value as nothing to do.
  entity->setFrozen(true);
  EXPECT_TRUE(entity->isFrozen());
  entity->setFrozen(false);
  entity->setFrozen(false);
  EXPECT_FALSE(entity->isFrozen());
}

TEST_F(EntityTest, TypedAccessThroughTheWrongClassIsRefused) {
  entity->AddPosition(1, 2);
  // The slot is filled, but with a PositionComponent. The class asked for is checked too, so the
  // caller gets an exception and not a reference of the wrong type.
  EXPECT_THROW((void)entity->GetComponent<VelocityComponent>(Slot::Position), FrameworkException);
  EXPECT_THROW((void)entity->CreateComponent<VelocityComponent>(Slot::Position), FrameworkException);
}

TEST_F(EntityTest, RemoveAllComponentsEmptiesTheEntity) {
  entity->AddPosition(1, 2);
  entity->AddName("a");
  entity->setFrozen(true);
  // Indices come in slot order, not in the order the components were added.
  EXPECT_EQ(entity->GetComponentIndices(), (std::vector<int>{Slot::Frozen, Slot::Name, Slot::Position}));
  entity->RemoveAllComponents();
  EXPECT_TRUE(entity->GetComponentIndices().empty());
  EXPECT_TRUE(entity->isEnabled());
}

TEST_F(EntityTest, PrintsItsIndexContextAndComponents) {
  entity->AddVelocity(0, 0);
  entity->AddPosition(0, 0);
  EXPECT_EQ(entity->ToString(), "Entity 0 of Test (Position, Velocity)");
  // A component with a text of its own shows that instead of its name.
  entity->AddName("hero_1");
  EXPECT_EQ(entity->ToString(), "Entity 0 of Test (Name=hero_1, Position, Velocity)");
}

TEST_F(EntityTest, OwnersRetainOnceAndReleaseWhatTheyRetained) {
  // Both are 0: owners are known by address, so equal values do not make them one owner.
  int a = 0;
  int b = 0;
  entity->Retain(&a);
  entity->Retain(&b);
  EXPECT_EQ(entity->retainCount(), 2);
  EXPECT_TRUE(entity->IsRetainedBy(&a));

  EXPECT_EQ(FailureOf([&] { entity->Retain(&a); }), "Cannot retain entity 0 of Test: this owner already retains it.");
  entity->Release(&a);
  EXPECT_EQ(FailureOf([&] { entity->Release(&a); }), "Cannot release entity 0 of Test: this owner does not retain it.");
  EXPECT_THROW(entity->Retain(nullptr), FrameworkException);
  // The refused calls left the count alone, so only b remains.
  EXPECT_EQ(entity->retainCount(), 1);
  entity->Release(&b);
  EXPECT_EQ(entity->retainCount(), 0);
}

}  // namespace
