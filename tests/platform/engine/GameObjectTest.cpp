/*
 * Checks the tree of game objects: how placement and activity pass from parent to child, how
 * children and components are found, and when objects go away. The tests build small trees with
 * GameObject::Create inside the fixture's engine, change them, and read the outcome back from the
 * objects, the engine's Find or the scene counts. A move, a new parent or an activity change shows
 * at once, while Destroy and an asynchronous scene load need RunFrames before their effect is
 * there. An object expected to be destroyed is watched through engine::Ref, which turns null,
 * because a raw pointer would dangle.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObjects.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::Vec3;

namespace {

class GameObjectTest : public testing_support::EngineTest {};

// Compares with a tolerance, because a turn in float arithmetic need not land on exact values such
// as 0 or -1.
void ExpectNearObject(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// Carries no data: it serves as the type a search must not find, and as a component whose Ref
// shows when it dies.
struct Marker : engine::Component {};
// Not a Component itself, so finding a Thing through it shows that the search also accepts an
// interface the component implements.
struct IThing {
  virtual ~IThing() = default;
};
struct Thing : engine::Component, IThing {
  explicit Thing(int v) : value(v) {}
  int value;
};

TEST_F(GameObjectTest, WorldTransformComposesParentRotationScaleAndPosition) {
  GameObject* parent = GameObject::Create("Parent");
  parent->SetLocalPosition({10, 0, 1});
  parent->SetLocalRotation(90);
  parent->SetLocalScale({2, 2, 1});
  GameObject* child = GameObject::Create("Child", parent);
  child->SetLocalPosition({1, 0, 2});
  // The child's (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2), then moved by
  // (10, 0) to (10, 2). Depth adds up as 1 + 2 = 3.
  ExpectNearObject(child->position(), {10, 2, 3});
  EXPECT_FLOAT_EQ(child->rotation(), 90);
  ExpectNearObject(child->lossyScale(), {2, 2, 1});

  // The way back undoes the steps in reverse: (12, 0) less (10, 0) is (2, 0), turned back it is
  // (0, -2), and halved it is (0, -1).
  child->SetPosition({12, 0, 3});
  ExpectNearObject(child->localPosition(), {0, -1, 2});
  ExpectNearObject(parent->InverseTransformPoint(parent->TransformPoint({3, 4, 5})), {3, 4, 5});
}

TEST_F(GameObjectTest, SetParentKeepsWorldPlacementOnlyWhenAsked) {
  GameObject* a = GameObject::Create("A");
  a->SetLocalPosition({5, 5, 0});
  a->SetLocalScale({2, 2, 1});
  GameObject* b = GameObject::Create("B");
  b->SetLocalPosition({1, 1, 0});

  // To stay at (1, 1) under a parent at (5, 5) with scale 2, the local position must become (1 -
  // 5) / 2 = -2 on both axes, and the local scale must make up for the parent's.
  b->SetParent(a, /*worldPositionStays=*/true);
  ExpectNearObject(b->position(), {1, 1, 0});
  ExpectNearObject(b->lossyScale(), {1, 1, 1});
  ExpectNearObject(b->localPosition(), {-2, -2, 0});

  GameObject* c = GameObject::Create("C");
  c->SetLocalPosition({1, 1, 0});
  // Here the local values are kept instead, so the object jumps in the world to 5 + 2 * 1 = 7.
  c->SetParent(a, /*worldPositionStays=*/false);
  ExpectNearObject(c->localPosition(), {1, 1, 0});
  ExpectNearObject(c->position(), {7, 7, 0});
}

// Who kept where objects stood trusts the process's change count: every
// real move, turn, scale, activity or parent change counts, a set to the
// value already there does not.
TEST_F(GameObjectTest, TheChangeCountMovesWithEveryRealChangeOnly) {
  GameObject* parent = GameObject::Create("Parent");
  GameObject* child = GameObject::Create("Child", parent);
  GameObject* other = GameObject::Create("Other");
  child->SetLocalPosition({1, 2, 0});
  child->SetLocalRotation(30);
  child->SetLocalScale({2, 2, 1});
  // Read only after the setup, so the creations and first settings above do not count towards the
  // checks.
  uint64_t seen = GameObject::changes();
  child->SetLocalPosition({1, 2, 0});
  child->SetLocalRotation(30);
  child->SetLocalScale({2, 2, 1});
  child->SetActive(true);
  EXPECT_EQ(GameObject::changes(), seen) << "a set to the same value";
  // The entries run in this order on the same objects, so each must differ from the state the ones
  // before it left. The parent's move has to count although it leaves the child's local values
  // alone.
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"move", [&] { child->SetLocalPosition({1, 3, 0}); }},
      {"turn", [&] { child->SetLocalRotation(45); }},
      {"scale", [&] { child->SetLocalScale({1, 1, 1}); }},
      {"a parent's move", [&] { parent->SetPosition({4, 0, 0}); }},
      {"deactivation", [&] { child->SetActive(false); }},
      {"a new parent", [&] { child->SetParent(other); }},
  };
  for (const auto& [what, change] : changes) {
    change();
    EXPECT_GT(GameObject::changes(), seen) << what;
    // Taken anew each round, so that every change has to raise the count by itself and cannot lean
    // on an earlier one.
    seen = GameObject::changes();
  }
}

TEST_F(GameObjectTest, SiblingOrderCanBeChangedAndFoundByPath) {
  GameObject* root = GameObject::Create("Root");
  GameObject* a = GameObject::Create("A", root);
  GameObject* b = GameObject::Create("B", root);
  GameObject* c = GameObject::Create("C", root);
  GameObject::Create("Deep", b);

  // The order goes from A, B, C to C, A, B here, then to C, B, A, and to B, C, A after the last
  // move. Moving one sibling shifts the others but keeps their relative order.
  c->SetAsFirstSibling();
  EXPECT_EQ(root->GetChild(0), c);
  a->SetAsLastSibling();
  EXPECT_EQ(root->GetChild(2), a);
  b->SetSiblingIndex(0);
  EXPECT_EQ(b->GetSiblingIndex(), 0);
  EXPECT_EQ(c->GetSiblingIndex(), 1);
  // The path starts below root, with a slash between levels; a part that matches no child gives
  // null.
  EXPECT_EQ(root->Find("B/Deep")->name(), "Deep");
  EXPECT_EQ(root->Find("B/Nope"), nullptr);
}

TEST_F(GameObjectTest, ParentingUnderOwnDescendantIsRefused) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B", a);
  // B already hangs under A, so this link would close a loop. The call logs and leaves both
  // parents as they were.
  a->SetParent(b);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(b->parent(), a);
  EXPECT_TRUE(log.Contains("own descendant"));
}

TEST_F(GameObjectTest, ActiveInHierarchyFollowsAncestors) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B", a);
  a->SetActive(false);
  EXPECT_FALSE(b->activeInHierarchy());
  EXPECT_TRUE(b->activeSelf());
  // B's own flag was true all along; leaving the inactive parent is enough to make it active
  // again.
  b->SetParent(nullptr);
  EXPECT_TRUE(b->activeInHierarchy());
  EXPECT_EQ(engine().Find("B"), b);
  // A still exists, but the search by name passes over inactive objects.
  EXPECT_EQ(engine().Find("A"), nullptr);
}

TEST_F(GameObjectTest, ComponentSearchTakesOwnFirstThenHierarchyOrder) {
  GameObject* root = GameObject::Create("Root");
  GameObject* first = GameObject::Create("First", root);
  GameObject* second = GameObject::Create("Second", root);
  GameObject* inner = GameObject::Create("Inner", first);
  // Added in another order than the values count, so the sorted result below can only come from
  // the hierarchy.
  auto* innerThing = inner->AddComponent<Thing>(1);
  auto* secondThing = second->AddComponent<Thing>(2);
  auto* rootThing = root->AddComponent<Thing>(0);

  EXPECT_EQ(root->GetComponentInChildren<IThing>(), rootThing);
  EXPECT_EQ(first->GetComponentInChildren<Thing>(), innerThing);
  // Depth first: Root, then First with Inner below it, then Second. Going level by level would
  // give 0, 2, 1.
  auto all = root->GetComponentsInChildren<Thing>();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0]->value, 0);
  EXPECT_EQ(all[1]->value, 1);
  EXPECT_EQ(all[2]->value, 2);
  EXPECT_EQ(inner->GetComponentInParent<Thing>(), innerThing);
  EXPECT_EQ(inner->GetComponentInParent<Marker>(), nullptr);

  first->SetActive(false);
  // Inner's own flag is still set, but it counts as inactive below First, which leaves Root and
  // Second.
  EXPECT_EQ(root->GetComponentsInChildren<Thing>().size(), 2u);
  EXPECT_EQ(root->GetComponentsInChildren<Thing>(/*includeInactive=*/true).size(), 3u);
  // For the same reason the upward search skips Inner's own component and goes on to Root's.
  EXPECT_EQ(inner->GetComponentInParent<Thing>(), rootThing);
  EXPECT_EQ(inner->GetComponentInParent<Thing>(/*includeInactive=*/true), innerThing);
  (void)secondThing;
}

TEST_F(GameObjectTest, DestroyIsDeferredToTheEndOfTheFrameAndRefsTurnNull) {
  GameObject* a = GameObject::Create("A");
  engine::Ref<GameObject> ref(a);
  // Only the child's component is watched, so its Ref turning null shows that destruction reaches
  // children and their components.
  engine::Ref<Marker> marker(GameObject::Create("Child", a)->AddComponent<Marker>());
  engine().Destroy(a);
  EXPECT_TRUE(ref);
  RunFrames(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(marker);
  EXPECT_EQ(engine().Find("A"), nullptr);
}

TEST_F(GameObjectTest, DontDestroyOnLoadSurvivesASingleSceneLoad) {
  engine().scenes().Register("Next", [](engine::Scene&) { GameObject::Create("InNext"); });
  GameObject* kept = GameObject::Create("Kept");
  engine::Ref<GameObject> lost(GameObject::Create("Lost"));
  engine().scenes().DontDestroyOnLoad(kept);
  // Load has finished when it returns: the old scene is gone and the new one filled without a
  // frame in between.
  ASSERT_NE(engine().scenes().Load("Next"), nullptr);
  EXPECT_EQ(engine().Find("Kept"), kept);
  EXPECT_FALSE(lost);
  EXPECT_NE(engine().Find("InNext"), nullptr);
}

TEST_F(GameObjectTest, TheSceneCountHoldsNestedInactiveAndKeptObjects) {
  engine::SceneManager& scenes = engine().scenes();
  // The checks below are relative to these counts, so they hold whatever the fixture has already
  // put in the scenes.
  const size_t all = engine::CountSceneObjects(scenes), active = engine::CountSceneObjects(scenes, true);
  GameObject* root = GameObject::Create("Root");
  GameObject* child = GameObject::Create("Child", root);
  GameObject::Create("Grandchild", child);
  scenes.DontDestroyOnLoad(GameObject::Create("Kept"));
  EXPECT_EQ(engine::CountSceneObjects(scenes), all + 4);
  EXPECT_EQ(engine::CountSceneObjects(scenes, true), active + 4);
  // A pooled object is inactive and still there, and so is what it holds.
  child->SetActive(false);
  EXPECT_EQ(engine::CountSceneObjects(scenes), all + 4);
  // Child takes Grandchild out of the active count with it; Root and Kept remain.
  EXPECT_EQ(engine::CountSceneObjects(scenes, true), active + 2);
  engine().DestroyImmediate(root);
  // DestroyImmediate needs no frame: the three objects of Root's tree are gone at once and only
  // Kept is left.
  EXPECT_EQ(engine::CountSceneObjects(scenes), all + 1);
}

TEST_F(GameObjectTest, AsyncSceneLoadCompletesInALaterFrame) {
  engine().scenes().Register("UI", [](engine::Scene&) { GameObject::Create("Canvas"); });
  GameObject* before = GameObject::Create("Before");
  auto op = engine().scenes().LoadAsync("UI", engine::LoadSceneMode::Additive);
  ASSERT_TRUE(op);
  int completions = 0;
  // Set after LoadAsync has returned, which is early enough because the load completes only in a
  // later frame.
  op->completed =
      engine::Delegate<void(engine::AsyncOperation&)>::From([&](engine::AsyncOperation&) { ++completions; });
  EXPECT_FALSE(op->isDone());
  RunFrames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(completions, 1);
  EXPECT_NE(engine().Find("Canvas"), nullptr);
  EXPECT_EQ(engine().Find("Before"), before);  // additive keeps what was there
  // A name that was never registered gives a null operation, so callers have to check before using
  // it.
  EXPECT_EQ(engine().scenes().LoadAsync("Missing"), nullptr);
}

}  // namespace
