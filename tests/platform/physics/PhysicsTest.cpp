#include <gtest/gtest.h>

#include <array>

#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/EntityLink.h"
#include "platform/physics/Physics2D.h"
#include "support/EngineFixture.h"
#include "tests/platform/entities/TestContext.h"

namespace {

class Physics : public testing_support::EngineTest {};

TEST_F(Physics, TheCircleQueryFillsTheCallersBufferInEnableOrder) {
  auto* circle = engine::GameObject::Create("circle")->AddComponent<physics::CircleCollider2D>();
  engine::GameObject* boxObject = engine::GameObject::Create("box");
  boxObject->SetPosition({3, 0, 0});
  auto* box = boxObject->AddComponent<physics::BoxCollider2D>();
  box->size = {2, 2};
  std::array<physics::Collider2D*, 1> one{};
  std::array<physics::Collider2D*, 4> four{};
  struct Case {
    engine::Vec2 at;
    float radius;
    int32_t count;
  };
  const Case cases[] = {{{0, 0}, 0.01f, 1}, {{1.9f, 0}, 0.01f, 0}, {{2.1f, 0.9f}, 0.01f, 1}, {{1, 0}, 1, 2}};
  for (const Case& c : cases) EXPECT_EQ(physics::Physics2D::OverlapCircleNonAlloc(c.at, c.radius, four), c.count);
  EXPECT_EQ(physics::Physics2D::OverlapCircleNonAlloc({1, 0}, 1, one), 1);  // cut at the buffer
  EXPECT_EQ(one[0], circle);
  circle->SetEnabled(false);
  EXPECT_EQ(physics::Physics2D::OverlapCircleNonAlloc({1, 0}, 1, four), 1);
  EXPECT_EQ(four[0], box);
}

TEST_F(Physics, LayersAreSetOnAWholeSubtree) {
  engine::GameObject* root = engine::GameObject::Create("root");
  engine::GameObject* child = engine::GameObject::Create("child", root);
  engine::Layers::SetLayerRecursively(*root, engine::Layers::NameToLayer("UI"));
  EXPECT_EQ(child->layer(), engine::Layers::kUI);
  EXPECT_EQ(engine::Layers::LayerToName(root->layer()), "UI");
  EXPECT_EQ(engine::Layers::NameToLayer("Nope"), -1);
}

TEST_F(Physics, AParticleSystemRunsItsDurationOnceUnlessLooping) {
  engine::GameObject* o = engine::GameObject::Create("sparks");
  auto* once = o->AddComponent<engine::ParticleSystem>();
  once->main.duration = 1;
  once->main.loop = false;
  once->main.startLifetime = 0.5f;
  auto* looping = engine::GameObject::Create("loop")->AddComponent<engine::ParticleSystem>();
  looping->main.duration = 1;
  RunFrames(30);
  EXPECT_TRUE(once->isEmitting());
  EXPECT_GT(once->particleCount(), 0);
  RunFrames(40);
  EXPECT_FALSE(once->isEmitting());
  RunFrames(40);
  EXPECT_FALSE(once->isPlaying());
  EXPECT_EQ(once->particleCount(), 0);
  EXPECT_TRUE(looping->isPlaying());
  EXPECT_TRUE(looping->isEmitting());
}

TEST_F(Physics, AnEntityLinkForgetsADestroyedEntityAndIsFoundFromBelow) {
  entities_test::TestContext context;
  entities::Entity* tree = context.CreateEntity();
  engine::GameObject* root = engine::GameObject::Create("tree");
  engine::GameObject* leaf = engine::GameObject::Create("leaf", root);
  root->AddComponent<physics::EntityLink>()->Link(tree);
  physics::EntityLink* link = physics::EntityLink::Find(*leaf);
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->entity(), tree);
  tree->Destroy();
  EXPECT_EQ(link->entity(), nullptr);
  // The pool hands the object to the next entity; the link must not follow.
  ASSERT_EQ(context.CreateEntity(), tree);
  EXPECT_EQ(link->entity(), nullptr);
  EXPECT_EQ(physics::EntityLink::Find(*engine::GameObject::Create("loose")), nullptr);
}

TEST_F(Physics, TheQueryKeepsToTheLayersAskedForAndBoxesBoundTheirShapes) {
  const int32_t building = engine::Layers::NameToLayer("Building");
  ASSERT_GE(building, 0);
  EXPECT_GE(engine::Layers::NameToLayer("BlockingBuilding"), 0);
  EXPECT_EQ(engine::Layers::LayerToName(building), "Building");
  engine::GameObject* house = engine::GameObject::Create("house");
  house->SetPosition({2, 1, 0});
  house->SetLocalScale({2, 1, 1});
  house->SetLayer(building);
  auto* box = house->AddComponent<physics::BoxCollider2D>();
  box->size = {1, 2};
  box->offset = {0.5f, 0};
  auto* ball = engine::GameObject::Create("ball")->AddComponent<physics::CircleCollider2D>();
  ball->radius = 0.5f;
  std::array<physics::Collider2D*, 4> hits{};
  EXPECT_EQ(physics::Physics2D::OverlapCircleNonAlloc({1.5f, 0.5f}, 2, hits), 2);
  ASSERT_EQ(physics::Physics2D::OverlapCircleNonAlloc({1.5f, 0.5f}, 2, hits, engine::Layers::MaskOf(building)), 1);
  EXPECT_EQ(hits[0], box);
  EXPECT_EQ(physics::Physics2D::OverlapCircleNonAlloc({1.5f, 0.5f}, 2, hits, 0), 0);
  // Offset and size follow the object's scale.
  EXPECT_EQ(box->bounds(), (engine::Rect{2, 0, 2, 2}));
  EXPECT_EQ(ball->bounds(), (engine::Rect{-0.5f, -0.5f, 1, 1}));
}

}  // namespace
