/*
 * Checks how entities with a prefab path get a view from the pool, are followed by it and give it
 * back. Frame runs the engine, executes the systems and cleans up: a new entity has its view after
 * one frame, and an entity marked isDestroyed or isDestroyView has handed it back after the next.
 * The pool's idle count and the number of template builds tell reuse from new instances.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/views/GameElementViewController.h"
#include "core/views/ViewHandBack.h"
#include "core/views/ViewServiceWithPool.h"
#include "core/views/ViewSystem.h"
#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/pools/SceneObjectPool.h"
#include "generated/GameCleanupSystems.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameEventSystems.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/EntityLink.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Vec3;

class ViewSystemTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Dbg::isLoggable = true;
    Register("Views/Tree", true);
    Register("Views/Plain", false);
    // The root has a plain controller of its own and a child, unlike Views/Plain, which brings no
    // controller at all.
    engine().resources().RegisterTemplate("Views/Board", [this](GameObject* parent) {
      ++builds;
      GameObject* o = GameObject::Create("Views/Board", parent);
      o->AddComponent<ViewController>();
      GameObject::Create("Views/Board/Cloud", o);
      return o;
    });
    systems.Add(std::make_unique<ViewSystem>(contexts, &service));
    systems.Add(std::make_unique<GameEventSystems>(contexts));
    systems.Add(std::make_unique<GameCleanupSystems>(contexts));
    systems.Initialize();
  }
  void TearDown() override {
    systems.TearDown();
    systems.DeactivateReactiveSystems();
    // A static switch, so it is put back for the tests that follow.
    Dbg::isLoggable = false;
    EngineTest::TearDown();
  }
  void Register(const std::string& path, bool element) {
    engine().resources().RegisterTemplate(path, [this, path, element](GameObject* parent) {
      ++builds;
      GameObject* o = GameObject::Create(path, parent);
      if (element) o->AddComponent<GameElementViewController>();
      return o;
    });
  }
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) {
      RunFrames(1);
      systems.Execute();
      systems.Cleanup();
    }
  }
  GameEntity* Entity(const std::string& path) {
    GameEntity* e = contexts.game().CreateEntity();
    e->AddPrefab(path);
    return e;
  }
  // Needs an entity that has its view, so a frame must have run since it was made.
  static GameObject* ObjectOf(const GameEntity& e) { return e.view().controller->gameObject(); }
  size_t Idle(const std::string& path) { return pool.IdleCount(path); }

  Contexts contexts;
  // Declared before the service, which is given a pointer to it, so the pool is destroyed later.
  SceneObjectPool pool;
  ViewServiceWithPool service{&pool};
  Feature systems;
  int builds = 0;
};

TEST_F(ViewSystemTest, AViewStartsAtOneOneOneThenTakesTheEntitysTransform) {
  GameEntity* bare = Entity("Views/Tree");
  GameEntity* placed = Entity("Views/Tree");
  placed->AddPosition({3, -2, 0.5f});
  placed->AddScale({2, 2, 1});
  placed->AddRotation({0, 0, 45});
  GameEntity* plain = Entity("Views/Plain");
  plain->AddPosition({7, 7, 0});
  Frame();

  ASSERT_TRUE(bare->hasView());
  EXPECT_EQ(ObjectOf(*bare)->position(), (Vec3{1, 1, 1}));
  EXPECT_TRUE(ObjectOf(*bare)->activeSelf());
  EXPECT_EQ(ObjectOf(*placed)->localPosition(), (Vec3{3, -2, 0.5f}));
  EXPECT_EQ(ObjectOf(*placed)->localScale(), (Vec3{2, 2, 1}));
  EXPECT_FLOAT_EQ(ObjectOf(*placed)->localRotation(), 45);
  // A template without a view controller gets a plain one, which follows nothing.
  EXPECT_EQ(ObjectOf(*plain)->position(), (Vec3{1, 1, 1}));
  EXPECT_TRUE(ObjectOf(*plain)->activeSelf());
  EXPECT_EQ(physics::EntityLink::Find(*ObjectOf(*plain))->entity(), plain);

  placed->ReplacePosition({-4, 0, 0});
  Frame();
  EXPECT_EQ(ObjectOf(*placed)->localPosition(), (Vec3{-4, 0, 0}));
}

TEST_F(ViewSystemTest, APrefabOnAnEntityWithAViewMakesNoSecond) {
  GameEntity* e = Entity("Views/Tree");
  Frame();
  ViewController* first = e->view().controller.get();
  e->ReplacePrefab("Views/Plain");
  Frame();
  EXPECT_EQ(e->view().controller.get(), first);
  EXPECT_EQ(builds, 1);
}

TEST_F(ViewSystemTest, DestroyedOrDestroyViewPoolsTheViewThatFrame) {
  struct Case {
    bool destroy;
  };
  for (const Case c : {Case{true}, Case{false}}) {
    GameEntity* e = Entity("Views/Tree");
    e->AddPosition({2, 2, 0});
    Frame();
    // Kept from before the flag is set: with isDestroyed the entity may be gone after the next
    // frame and must not be used to reach the object.
    GameObject* object = ObjectOf(*e);
    // Measured while the view is out, so handing it back adds exactly one, whatever the earlier
    // case left in the pool.
    const size_t idle = Idle("Views/Tree");
    if (c.destroy)
      e->isDestroyed(true);
    else
      e->isDestroyView(true);
    Frame();
    EXPECT_FALSE(object->activeSelf()) << c.destroy;
    EXPECT_EQ(Idle("Views/Tree"), idle + 1) << c.destroy;
    // The link component stays on the pooled object, so Find still returns it; what it points to
    // is cleared.
    EXPECT_EQ(physics::EntityLink::Find(*object)->entity(), nullptr) << c.destroy;
    if (!c.destroy) {
      EXPECT_FALSE(e->hasView());
      EXPECT_FALSE(e->hasPositionListener()) << "the listeners leave with the view";
      // The taken-back view does not follow its old entity.
      e->ReplacePosition({9, 9, 0});
      Frame();
      EXPECT_EQ(object->localPosition(), (Vec3{2, 2, 0}));
    }
  }
}

// A root whose controller cannot go back by itself (none in the template, or
// a plain one) is still handed back, and the next entity reuses it.
TEST_F(ViewSystemTest, APlainViewRootGoesBackWithItsEntityAndIsReused) {
  struct Case {
    const char* path;
    bool destroy;
  };
  for (const Case c :
       {Case{"Views/Plain", true}, Case{"Views/Plain", false}, Case{"Views/Board", true}, Case{"Views/Board", false}}) {
    GameEntity* e = Entity(c.path);
    Frame();
    ASSERT_TRUE(e->hasView()) << c.path;
    GameObject* object = ObjectOf(*e);
    const size_t idle = Idle(c.path);
    if (c.destroy)
      e->isDestroyed(true);
    else
      e->isDestroyView(true);
    Frame();
    EXPECT_FALSE(object->activeSelf()) << c.path << " " << c.destroy;
    EXPECT_EQ(Idle(c.path), idle + 1) << c.path << " " << c.destroy;
    EXPECT_EQ(physics::EntityLink::Find(*object)->entity(), nullptr) << c.path;
    if (!c.destroy) {
      EXPECT_FALSE(e->hasView());
      EXPECT_FALSE(e->hasDestroyedListener()) << "the hand-back leaves with the view";
      // The entity lost its view in an earlier frame, so destroying it now must not hand the
      // object back again.
      e->isDestroyed(true);
      Frame();
      EXPECT_EQ(Idle(c.path), idle + 1) << "handed back once";
    }
    // The object is back in the pool by now, so the next entity with the same path must not raise
    // builds.
    const int built = builds;
    GameEntity* next = Entity(c.path);
    Frame();
    ASSERT_TRUE(next->hasView());
    EXPECT_EQ(ObjectOf(*next), object) << c.path << ": the pooled object comes back";
    EXPECT_TRUE(object->activeSelf());
    EXPECT_EQ(builds, built) << c.path << ": no new instance";
    std::vector<ViewHandBack*> handBacks;
    // The second case of a path gets the object the first one pooled, so a hand-back added at each
    // use would show up here as more than one.
    object->GetComponents<ViewHandBack>(handBacks);
    EXPECT_EQ(handBacks.size(), 1u) << c.path << ": one hand-back however often the object is reused";
    // Puts the object back, so that the next case of this path starts from the pool.
    next->isDestroyed(true);
    Frame();
  }
}

TEST_F(ViewSystemTest, AViewWhoseEntityIsGoneStillGoesBackToThePool) {
  GameEntity* e = Entity("Views/Tree");
  Frame();
  auto* controller = static_cast<GameElementViewController*>(e->view().controller.get());
  GameObject* object = controller->gameObject();
  // Destroyed directly and not by flag, and no frame follows, so no system takes the view back;
  // Hide has to do it from the controller's side without an entity.
  e->Destroy();
  EXPECT_EQ(controller->gameEntity(), nullptr);
  GameEntity* next = contexts.game().CreateEntity();  // may take the old entity's place
  controller->Hide();
  EXPECT_FALSE(next->hasView());
  EXPECT_FALSE(object->activeSelf());
  EXPECT_EQ(Idle("Views/Tree"), 1u);
}

TEST_F(ViewSystemTest, APathOutsideTheResourcesOrWithoutATemplateGetsNoView) {
  // The last one is a saved "..\u0000/x": the NUL would cut it to ".." at the file calls.
  const std::string paths[] = {
      "/etc/passwd", "../Views/Tree", "Views/../../Tree", "Views\\Tree", "C:/Views/Tree", "", std::string("..\0/x", 5)};
  // The explicit length of 5 in the last entry keeps the characters after the NUL; built from the
  // literal alone, the string would be just "..".
  for (const std::string& path : paths) {
    log.Clear();
    GameEntity* e = Entity(path);
    Frame();
    EXPECT_FALSE(e->hasView()) << path;
    EXPECT_TRUE(log.Contains("which is no resource path; it gets no view")) << path;
  }
  log.Clear();
  // This path is well formed, so it passes the path check and fails at the lookup, with another
  // message.
  GameEntity* missing = Entity("Views/Missing");
  Frame();
  EXPECT_FALSE(missing->hasView());
  EXPECT_TRUE(log.Contains("Resource can not found. Path: Views/Missing"));
  EXPECT_EQ(builds, 0);
}

TEST(ViewServicePaths, OnlyPlainRelativePathsAreResourcePaths) {
  using namespace std::string_view_literals;
  struct Case {
    std::string_view path;
    bool ok;
  };
  // Two dots are refused as a whole segment but not inside a name like a..b, and a single dot is
  // allowed. A colon, a backslash, a newline and 0x7f are refused, while an accented letter
  // passes. The sv suffix keeps the NUL: as a plain literal that path would be just "a" and count
  // as valid.
  const Case cases[] = {{"Views/Tree", true}, {"Tree", true},    {"a..b/c", true},   {"", false},
                        {"/Tree", false},     {"..", false},     {"a/../b", false},  {"a/..", false},
                        {"a\\b", false},      {"C:Tree", false}, {"./a", true},      {"a\0b"sv, false},
                        {"a\nb", false},      {"a\x7f", false},  {"Tr\u00e9e", true}};
  for (const Case& c : cases) EXPECT_EQ(ViewServiceWithPool::IsResourcePath(c.path), c.ok) << c.path;
}

}  // namespace
