/*
 * Checks a pool of scene objects keyed by template path against a headless engine. The fixture
 * registers templates whose factories count their builds, so a test can tell a reused instance
 * from a newly built one. An instance is requested, activated by its user, returned and requested
 * again. The other cases cover what breaks that cycle: unknown or destroyed objects, missing or
 * failing templates, and a reset in between.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "framework/utils/Dbg.h"
#include "framework/utils/pools/SceneObjectPool.h"
#include "platform/engine/GameObject.h"
#include "support/EngineFixture.h"

using engine::GameObject;

namespace {

class SceneObjectPoolTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Register("Pool/Tile");
  }
  void TearDown() override {
    // The flag is static and outlives the fixture, so it is cleared here for the sake of a test
    // that switched logging on.
    Dbg::isLoggable = false;
    EngineTest::TearDown();
  }

  void Register(const std::string& path) {
    // The path is captured by value because the factory runs long after Register has returned and
    // its argument may be gone. Capturing this ties the factory to the fixture, whose builds
    // counter it raises.
    engine().resources().RegisterTemplate(path, [this, path](GameObject* parent) {
      ++builds;
      GameObject* o = GameObject::Create(path + " copy", parent);
      GameObject::Create("Child", o);
      return o;
    });
  }

  SceneObjectPool pool;
  int builds = 0;
};

TEST_F(SceneObjectPoolTest, TwoRequestsGiveTwoInactiveInstancesAndAReturnedOneComesBack) {
  GameObject* first = pool.GetSceneObject("Pool/Tile");
  GameObject* second = pool.GetSceneObject("Pool/Tile");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_FALSE(second->activeSelf());
  EXPECT_EQ(first->parent(), nullptr);
  EXPECT_EQ(builds, 2);

  second->SetActive(true);
  pool.PoolSceneObject(second);
  EXPECT_FALSE(second->activeSelf()) << "returned instances are deactivated";
  EXPECT_EQ(pool.GetSceneObject("Pool/Tile"), second);
  // Two builds came from the first two requests; the third reused the returned instance and added
  // none.
  EXPECT_EQ(builds, 2);
}

TEST_F(SceneObjectPoolTest, AnInstanceThePoolDidNotHandOutIsLeftAlone) {
  GameObject* stranger = GameObject::Create("Stranger");
  pool.PoolSceneObject(stranger);
  EXPECT_TRUE(stranger->activeSelf());
  EXPECT_TRUE(stranger->IsAlive());

  // Returned twice: the second return is ignored, so it is handed out once.
  GameObject* tile = pool.GetSceneObject("Pool/Tile");
  pool.PoolSceneObject(tile);
  pool.PoolSceneObject(tile);
  EXPECT_EQ(pool.GetSceneObject("Pool/Tile"), tile);
  // Had the second return stored the tile again, this request would give the same object to two
  // users.
  EXPECT_NE(pool.GetSceneObject("Pool/Tile"), tile);
  EXPECT_THROW(pool.PoolSceneObject(nullptr), std::invalid_argument);
  EXPECT_THROW(pool.GetSceneObject(ObjectTemplateRef()), std::invalid_argument);
}

TEST_F(SceneObjectPoolTest, AMissingPathGivesNoneAndIsLookedUpAgainLater) {
  Dbg::isLoggable = true;
  EXPECT_EQ(pool.GetSceneObject("Pool/Later"), nullptr);
  EXPECT_TRUE(log.Contains("Resource can not found. Path: Pool/Later"));
  // Warming a path with no template builds nothing and does not throw. The failed lookup is not
  // remembered either, so registering the path below makes the next request succeed.
  pool.Warm("Pool/Later", 2);
  EXPECT_EQ(builds, 0);

  Register("Pool/Later");
  GameObject* later = pool.GetSceneObject("Pool/Later");
  ASSERT_NE(later, nullptr);
  EXPECT_EQ(later->name(), "Pool/Later copy");
}

TEST_F(SceneObjectPoolTest, WarmMakesIdleInstancesThatTheNextRequestsUse) {
  pool.Warm("Pool/Tile", 3);
  EXPECT_EQ(builds, 3);
  for (int i = 0; i < 3; ++i) {
    GameObject* o = pool.GetSceneObject("Pool/Tile");
    ASSERT_NE(o, nullptr);
    EXPECT_FALSE(o->activeSelf());
  }
  EXPECT_EQ(builds, 3);
}

TEST_F(SceneObjectPoolTest, ResetForgetsHandedOutInstancesButKeepsTheLoadedTemplates) {
  int lookups = 0;
  // The fallback counts how often the engine is asked for this one path and declines others with
  // nullopt.
  engine().resources().SetTemplateFallback([&](const std::string& path) -> std::optional<engine::TemplateFactory> {
    if (path != "Pool/Counted") return std::nullopt;
    ++lookups;
    return engine::TemplateFactory([](GameObject* parent) { return GameObject::Create("Counted", parent); });
  });
  GameObject* before = pool.GetSceneObject("Pool/Counted");
  ASSERT_NE(before, nullptr);
  // The first request both loads the template and builds a copy, so its lookups are taken as a
  // baseline and only the growth after it is checked.
  const int loaded = lookups;
  before->SetActive(true);

  pool.Reset();
  pool.PoolSceneObject(before);
  EXPECT_TRUE(before->activeSelf()) << "no longer known to the pool";
  GameObject* after = pool.GetSceneObject("Pool/Counted");
  ASSERT_NE(after, nullptr);
  EXPECT_NE(after, before);
  // Building each copy consults the engine once; the path is not loaded again.
  EXPECT_EQ(lookups, loaded + 1);
  pool.GetSceneObject("Pool/Counted");
  EXPECT_EQ(lookups, loaded + 2);
}

TEST_F(SceneObjectPoolTest, AnIdleInstanceSomeoneDestroyedIsNeverHandedOut) {
  GameObject* doomed = pool.GetSceneObject("Pool/Tile");
  GameObject* kept = pool.GetSceneObject("Pool/Tile");
  pool.PoolSceneObject(kept);
  // The doomed instance goes in last, where a last-in, first-out pool would look first, so the
  // request has to pass over it to reach the kept one.
  pool.PoolSceneObject(doomed);
  engine().DestroyImmediate(doomed);
  EXPECT_EQ(pool.GetSceneObject("Pool/Tile"), kept);
  GameObject* fresh = pool.GetSceneObject("Pool/Tile");
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->IsAlive());
  // Two builds for the first pair and one for the fresh instance; the destroyed one is replaced
  // only when the idle ones run out.
  EXPECT_EQ(builds, 3);
}

TEST_F(SceneObjectPoolTest, ATemplateThatCannotBeBuiltGivesNone) {
  engine().resources().RegisterTemplate("Pool/Failing", [](GameObject*) -> GameObject* { return nullptr; });
  EXPECT_EQ(pool.GetSceneObject("Pool/Failing"), nullptr);
  // Warming with a factory that returns null must not leave null entries behind as idle instances;
  // the request after it still gives null.
  pool.Warm("Pool/Failing", 2);
  EXPECT_EQ(pool.GetSceneObject("Pool/Failing"), nullptr);
}

TEST_F(SceneObjectPoolTest, OneProcessWidePool) {
  EXPECT_EQ(&SceneObjectPool::Instance(), &SceneObjectPool::Instance());
  // The shared pool outlives a single test's engine, so it is emptied before use and again at the
  // end, leaving no instances from this engine for a later test.
  SceneObjectPool::Instance().Reset();
  GameObject* o = SceneObjectPool::Instance().GetSceneObject("Pool/Tile");
  ASSERT_NE(o, nullptr);
  SceneObjectPool::Instance().PoolSceneObject(o);
  SceneObjectPool::Instance().Reset();
}

}  // namespace
