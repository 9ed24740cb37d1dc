/*
 * Checks which colliders a circle query returns, and besides that layers, the timing of particle
 * systems and the links from scene objects to pooled entities. The first query tests use a few
 * shapes whose overlaps can be worked out by hand, and expect the hits in the order the colliders
 * were enabled. The later ones set the query, which can answer from a grid, against a plain loop
 * over the colliders: the loop defines the right answer, and the grid must not change it or its
 * order. A counter of grid builds, compared as a difference from a starting value, shows that the
 * grid is used and how rarely it is rebuilt.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/physics/BroadPhase.h"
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
  // The box covers x 2 to 4 and y -1 to 1. A probe at x 1.9 reaches 1.91 and misses it, while one
  // at (2.1, 0.9) lies inside. The last circle, centre 1 and radius 1, just touches the box's edge
  // at x 2, and touching counts, so with the circle at the origin it finds two.
  const Case cases[] = {{{0, 0}, 0.01f, 1}, {{1.9f, 0}, 0.01f, 0}, {{2.1f, 0.9f}, 0.01f, 1}, {{1, 0}, 1, 2}};
  for (const Case& c : cases) EXPECT_EQ(physics::Physics2D::OverlapCircleNonAlloc(c.at, c.radius, four), c.count);
  EXPECT_EQ(physics::Physics2D::OverlapCircleNonAlloc({1, 0}, 1, one), 1);  // cut at the buffer
  // When the buffer is too small, the collider enabled first is the one kept.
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
  // An unknown name gives -1, which is no layer, so callers have to check the result before using
  // it as one.
  EXPECT_EQ(engine::Layers::NameToLayer("Nope"), -1);
}

TEST_F(Physics, AParticleSystemRunsItsDurationOnceUnlessLooping) {
  engine::GameObject* o = engine::GameObject::Create("sparks");
  auto* once = o->AddComponent<engine::ParticleSystem>();
  once->main.duration = 1;
  // The other system leaves this field alone and relies on looping being the default.
  once->main.loop = false;
  once->main.startLifetime = 0.5f;
  auto* looping = engine::GameObject::Create("loop")->AddComponent<engine::ParticleSystem>();
  looping->main.duration = 1;
  // The frame counts add up to 30, 70 and 110. At 30 the one second of emission is still running,
  // at 70 it is over, and at 110 the last particles have outlived their half second too, which is
  // when the system must have stopped playing.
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
  // The link sits on the root, so the search has to climb from the leaf through its parents.
  physics::EntityLink* link = physics::EntityLink::Find(*leaf);
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->entity(), tree);
  tree->Destroy();
  EXPECT_EQ(link->entity(), nullptr);
  // The pool hands the object to the next entity; the link must not follow.
  ASSERT_EQ(context.CreateEntity(), tree);
  // The new entity has the very address that was linked, so a link that merely kept its pointer
  // would return it here.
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
  // The scale of 2 in x doubles the offset to 1 and the width to 2. From the object's position (2,
  // 1) that puts the centre at (3, 1), hence the bounds from (2, 0) with size 2 by 2 expected
  // below.
  box->offset = {0.5f, 0};
  auto* ball = engine::GameObject::Create("ball")->AddComponent<physics::CircleCollider2D>();
  ball->radius = 0.5f;
  std::array<physics::Collider2D*, 4> hits{};
  EXPECT_EQ(physics::Physics2D::OverlapCircleNonAlloc({1.5f, 0.5f}, 2, hits), 2);
  // The ball stays on the layer it was created with, so the mask leaves just the house.
  ASSERT_EQ(physics::Physics2D::OverlapCircleNonAlloc({1.5f, 0.5f}, 2, hits, engine::Layers::MaskOf(building)), 1);
  EXPECT_EQ(hits[0], box);
  // A mask of 0 selects no layer; it does not mean "no filter".
  EXPECT_EQ(physics::Physics2D::OverlapCircleNonAlloc({1.5f, 0.5f}, 2, hits, 0), 0);
  // Offset and size follow the object's scale.
  EXPECT_EQ(box->bounds(), (engine::Rect{2, 0, 2, 2}));
  EXPECT_EQ(ball->bounds(), (engine::Rect{-0.5f, -0.5f, 1, 1}));
}

// Every enabled shape the circle meets, in enable order, tested one by one.
std::vector<physics::Collider2D*> EveryShapeMeeting(engine::Vec2 at, float radius) {
  std::vector<physics::Collider2D*> out;
  for (physics::Collider2D* c : physics::Collider2D::allColliders())
    if (c->OverlapsCircle(at, radius)) out.push_back(c);
  return out;
}

std::vector<physics::Collider2D*> Query(engine::Vec2 at, float radius) {
  // The buffer must hold more than the largest crowd used here, since a query cut short would
  // differ from the loop. The big test starts with 121 colliders and adds six, 127 in all. Entries
  // past n may be left from an earlier call, so only the first n are copied out.
  static std::array<physics::Collider2D*, 256> hits{};
  const int32_t n = physics::Physics2D::OverlapCircleNonAlloc(at, radius, hits);
  return {hits.begin(), hits.begin() + n};
}

// A crowd of circles and turned boxes, some under moving parents, one huge
// backdrop; the world changes between rounds of queries in every way a
// shape can move or come and go, and each query must give what testing
// every shape gives, in the same order.
TEST_F(Physics, TheQueryFindsWhatTestingEveryShapeFindsWhileTheWorldChanges) {
  // The seed is fixed so that the round and query named in a failure come up again on the next
  // run.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> spot(-8, 8), size(0.05f, 1.5f);
  engine::GameObject* group = engine::GameObject::Create("group");
  std::vector<engine::GameObject*> objects;
  for (int i = 0; i < 120; ++i) {
    // Every fourth object hangs under the group, so moving, turning or scaling the group shifts 30
    // shapes whose own local transforms stay untouched.
    engine::GameObject* o = engine::GameObject::Create("shape", i % 4 == 0 ? group : nullptr);
    o->SetPosition({spot(random), spot(random), 0});
    if (i % 3 == 0) {
      o->SetLocalRotation(spot(random) * 10);
      o->AddComponent<physics::BoxCollider2D>()->size = {size(random), size(random)};
    } else {
      o->AddComponent<physics::CircleCollider2D>()->radius = size(random);
    }
    objects.push_back(o);
  }
  // The backdrop reaches 200 units each way, so it belongs in the answer to every query of the
  // rounds below. It is not in the list of objects, so no change touches it.
  engine::GameObject::Create("sea")->AddComponent<physics::BoxCollider2D>()->size = {400, 400};
  using Objects = std::vector<engine::GameObject*>;
  using Change = void (*)(Objects&, engine::GameObject&, std::mt19937&);
  // One entry is applied per round, in turn; 60 rounds over ten entries run each six times, so
  // later passes meet the mixed state the earlier ones left. The first changes nothing, which
  // covers a world at rest.
  const Change changes[] = {
      [](Objects&, engine::GameObject&, std::mt19937&) {},
      [](Objects& all, engine::GameObject&, std::mt19937& r) {
        all[r() % all.size()]->SetPosition({5, -5, 0});
      },
      [](Objects&, engine::GameObject& g, std::mt19937&) {
        g.SetLocalPosition(g.localPosition() + engine::Vec3{3, 1, 0});
      },
      [](Objects&, engine::GameObject& g, std::mt19937&) {
        // The uneven scale also stretches children that are turned, not just those aligned with
        // the axes.
        g.SetLocalScale({2, 0.5f, 1});
      },
      [](Objects&, engine::GameObject& g, std::mt19937&) { g.SetLocalRotation(g.localRotation() + 40); },
      [](Objects& all, engine::GameObject&, std::mt19937& r) { all[r() % all.size()]->SetActive(false); },
      [](Objects& all, engine::GameObject&, std::mt19937&) {
        for (engine::GameObject* o : all) o->SetActive(true);
      },
      [](Objects& all, engine::GameObject& g, std::mt19937& r) { all[r() % all.size()]->SetParent(&g); },
      [](Objects& all, engine::GameObject&, std::mt19937& r) {
        // The object has a collider already, so this makes objects that carry several.
        all[r() % all.size()]->AddComponent<physics::CircleCollider2D>()->radius = 2;
      },
      // A shape's own fields changed in place, its object untouched.
      [](Objects& all, engine::GameObject&, std::mt19937& r) {
        // Both kinds are looked for because an object that began with a box may have been given a
        // circle by the entry above.
        if (auto* circle = all[r() % all.size()]->GetComponent<physics::CircleCollider2D>()) circle->radius *= 3;
        if (auto* box = all[r() % all.size()]->GetComponent<physics::BoxCollider2D>()) box->offset = {2, -1};
      },
  };
  std::uniform_real_distribution<float> reach(0, 2.5f);
  const uint64_t builds = physics::Physics2D::BroadPhaseBuilds();
  for (int round = 0; round < 60; ++round) {
    changes[static_cast<size_t>(round) % std::size(changes)](objects, *group, random);
    // Several queries a round, so the grid is built as well as skipped.
    for (int q = 0; q < 6; ++q) {
      // The factor spreads the centres to 10.4 either way, past the 8 within which the shapes were
      // first placed, so the edge of the crowd is queried too.
      const engine::Vec2 at{spot(random) * 1.3f, spot(random) * 1.3f};
      // The first query of each round is a single point, the smallest circle there is.
      const float radius = q == 0 ? 0 : reach(random);
      ASSERT_EQ(Query(at, radius), EveryShapeMeeting(at, radius)) << "round " << round << " query " << q;
    }
  }
  EXPECT_GE(physics::Physics2D::BroadPhaseBuilds() - builds, 10u);  // the grid answered, not only the fallback
  // Queries the grid cannot place are answered as before, too.
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  // Infinity, NaN and values like 1e30 do not fit an integer cell index, and converting them to
  // one is undefined in C++. A negative radius turns the range to search inside out. The expected
  // result is again whatever the plain loop gives.
  for (const auto& [at, radius] : {std::pair{engine::Vec2{0, 0}, inf}, std::pair{engine::Vec2{nan, 0}, 1.0f},
                                   std::pair{engine::Vec2{1e30f, -1e30f}, 1.0f}, std::pair{engine::Vec2{0, 0}, -0.5f},
                                   std::pair{engine::Vec2{0, 0}, 1e30f}})
    EXPECT_EQ(Query(at, radius), EveryShapeMeeting(at, radius));
}

// The grid is built once for a world that stays still, however many
// queries it serves; one shape moving between every query never has it
// built again, and a new collider has it built once.
TEST_F(Physics, TheQueryGridIsBuiltOnlyWhenTheSetOfShapesChanges) {
  std::vector<engine::GameObject*> units;
  for (int i = 0; i < 30; ++i) {
    units.push_back(engine::GameObject::Create("unit"));
    units.back()->SetPosition({static_cast<float>(i % 6), static_cast<float>(i / 6), 0});
    units.back()->AddComponent<physics::CircleCollider2D>()->radius = 0.3f;
  }
  const uint64_t before = physics::Physics2D::BroadPhaseBuilds();
  // The hits are ignored here; what counts is that 150 queries cost one build.
  for (int i = 0; i < 150; ++i) Query({static_cast<float>(i % 6), 1}, 0.4f);
  EXPECT_EQ(physics::Physics2D::BroadPhaseBuilds() - before, 1u);
  auto* runner = units[3]->GetComponent<physics::Collider2D>();
  for (int i = 0; i < 150; ++i) {
    // The units stand in rows y 0 to 4, so at y 7 the runner is alone. It has a new place before
    // each query and must be found there although the grid is not built again.
    units[3]->SetPosition({static_cast<float>(i % 7), 7, 0});
    const std::vector<physics::Collider2D*> hits = Query({static_cast<float>(i % 7), 7}, 0.1f);
    EXPECT_EQ(hits, std::vector<physics::Collider2D*>{runner}) << i;
  }
  EXPECT_EQ(physics::Physics2D::BroadPhaseBuilds() - before, 1u);
  // The new object stays at the origin, where units[0] stands as well, so both are hit, and
  // units[0] comes first because it was enabled earlier.
  auto* added = engine::GameObject::Create("late")->AddComponent<physics::CircleCollider2D>();
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(Query({0, 0}, 0.01f),
              (std::vector<physics::Collider2D*>{units[0]->GetComponent<physics::Collider2D>(), added}));
  EXPECT_EQ(physics::Physics2D::BroadPhaseBuilds() - before, 2u);
}

}  // namespace
