/*
 * Keeps EntityHandle values across destroy, object reuse and context reset, and checks that a
 * handle resolves only to the entity it was taken from. Contexts hand the same object out again,
 * so an equal pointer alone does not make a handle current.
 */
#include <gtest/gtest.h>

#include "TestContext.h"
#include "platform/entities/EntityHandle.h"

namespace {

using entities::EntityHandle;
using namespace entities_test;

TEST(EntityHandle, ResolvesWhileTheEntityLives) {
  TestContext context;
  TestEntity* e = context.CreateEntity();
  const EntityHandle<TestEntity> handle(e);
  EXPECT_EQ(handle.Get(), e);
  EXPECT_TRUE(handle);
  EXPECT_EQ(handle.creationIndex(), 0);
  e->Destroy();
  EXPECT_EQ(handle.Get(), nullptr);
  EXPECT_FALSE(handle);
}

TEST(EntityHandle, NeverAnswersForTheNextOccupant) {
  TestContext context;
  TestEntity* e = context.CreateEntity();
  const EntityHandle<TestEntity> stale(e);
  e->Destroy();
  TestEntity* reused = context.CreateEntity();
  ASSERT_EQ(reused, e);  // the same object, another entity
  EXPECT_EQ(stale.Get(), nullptr);
  EXPECT_EQ(EntityHandle<TestEntity>(reused).Get(), reused);
  EXPECT_NE(stale, EntityHandle<TestEntity>(reused));
}

TEST(EntityHandle, StaysStaleAcrossAResetThatRestartsNumbering) {
  TestContext context;
  TestEntity* e = context.CreateEntity();
  const EntityHandle<TestEntity> stale(e);
  context.Reset();
  TestEntity* again = context.CreateEntity();
  ASSERT_EQ(again, e);
  // Object and creation index both match the old entity here, so neither can be what tells the
  // stale handle apart.
  ASSERT_EQ(again->creationIndex(), stale.creationIndex());
  EXPECT_EQ(stale.Get(), nullptr);
}

TEST(EntityHandle, EmptyHandleResolvesToNothing) {
  EntityHandle<TestEntity> empty;
  EXPECT_EQ(empty.Get(), nullptr);
  // A handle made from null, a default one and one after Reset all compare equal.
  EXPECT_EQ(empty, EntityHandle<TestEntity>(nullptr));
  TestContext context;
  EntityHandle<TestEntity> handle(context.CreateEntity());
  handle.Reset();
  EXPECT_EQ(handle, empty);
}

}  // namespace
