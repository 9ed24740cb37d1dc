/*
 * Drives SceneService against a small registered scene, "Level", and checks how loading binds
 * behaviours to entities and how unloading or a failed request ends. Requests only take effect
 * when RunFrames advances the engine, so the tests look at the state both before and after a
 * frame. During a load each Bound notes its entity and call count and adds its object's name to
 * the list that bindings points at, which the fixture owns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ServicesTestFixture.h"
#include "app/scenes/IEntityBehaviour.h"
#include "app/scenes/SceneService.h"
#include "ecs/Contexts.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

using engine::GameObject;

namespace {

// Points at the running test's order list between SetUp and TearDown; while it is null, Bound
// skips the note.
std::vector<std::string>* bindings = nullptr;

// Wants an entity; notes which object it sits on.
struct Bound final : engine::Behaviour, IEntityBehaviour {
  GameEntity* entity = nullptr;
  int calls = 0;
  void Initialize(GameEntity* e) override {
    entity = e;
    ++calls;
    if (bindings) bindings->push_back(gameObject()->name());
  }
};

// No IEntityBehaviour, so an object holding just this, like C, must not get an entity.
struct Plain final : engine::Behaviour {};

class SceneServiceTest : public testing_support::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    AppServices::Initialize();  // the shipped settings do not hold start-up
    bindings = &order;
    service.OnInit();
    // "Level": A (two behaviours) > B (one), C (none) > D (one); E (one).
    engine().scenes().Register("Level", [this](engine::Scene&) {
      // The builder runs anew for each load, so these members point into the copy built last.
      GameObject* a = GameObject::Create("A");
      a1 = a->AddComponent<Bound>();
      a->AddComponent<Plain>();
      a2 = a->AddComponent<Bound>();
      b = GameObject::Create("B", a)->AddComponent<Bound>();
      GameObject* c = GameObject::Create("C", a);
      c->AddComponent<Plain>();
      GameObject* inactive = GameObject::Create("D", c);
      inactive->SetActive(false);
      d = inactive->AddComponent<Bound>();
      e = GameObject::Create("E")->AddComponent<Bound>();
      root = a;
    });
  }
  void TearDown() override {
    // The list is a member of the fixture, so the pointer must not outlive it.
    bindings = nullptr;
    service.OnDestroy();
    ServicesTest::TearDown();
  }

  // The context is shared, so a test compares this with a count taken before its load.
  size_t Entities() const { return Contexts::sharedInstance().game().count(); }

  SceneService service;
  std::vector<std::string> order;
  Bound *a1 = nullptr, *a2 = nullptr, *b = nullptr, *d = nullptr, *e = nullptr;
  engine::Ref<GameObject> root;
};

TEST_F(SceneServiceTest, LoadReportsProgressThenBindsEachObjectWithBehavioursToItsOwnEntity) {
  std::vector<float> progress;
  int loaded = 0;
  const size_t before = Entities();
  service.LoadScene(
      "Level", [&] { ++loaded; }, [&](float p) { progress.push_back(p); });
  ASSERT_FALSE(progress.empty()) << "progress is reported in the frame of the request";
  EXPECT_EQ(loaded, 0);
  EXPECT_EQ(engine().scenes().GetByName("Level"), nullptr) << "the load is asynchronous";

  RunFrames(1);
  ASSERT_EQ(loaded, 1);
  for (float p : progress) {
    EXPECT_GE(p, 0.0f);
    // Reports stay below 1: the end of a load is told by the completion callback alone.
    EXPECT_LT(p, 1.0f);
  }
  const size_t reports = progress.size();
  ASSERT_NE(engine().scenes().GetByName("Level"), nullptr);
  EXPECT_NE(engine().scenes().active()->name(), "Level") << "loaded additively";

  // Depth first, the object before its children, inactive objects included.
  EXPECT_EQ(order, (std::vector<std::string>{"A", "A", "B", "D", "E"}));
  // One entity each for A, B, D and E. A's two behaviours share theirs, and C adds none.
  EXPECT_EQ(Entities(), before + 4);
  ASSERT_NE(a1->entity, nullptr);
  EXPECT_EQ(a1->entity, a2->entity);
  EXPECT_NE(b->entity, a1->entity);
  EXPECT_NE(d->entity, b->entity);
  EXPECT_NE(e->entity, d->entity);

  // Further frames would expose a second completion or a late progress report.
  RunFrames(3);
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(progress.size(), reports) << "no report after completion";
}

TEST_F(SceneServiceTest, ALoadWithoutCallbacksStillBindsAndTwoLoadsBindOnlyTheirOwnObjects) {
  service.LoadScene("Level");
  RunFrames(1);
  // Kept aside because the next load overwrites a1.
  Bound* first = a1;
  ASSERT_EQ(first->calls, 1);

  int loaded = 0;
  service.LoadScene("Level", [&] { ++loaded; });
  service.LoadScene("Level", [&] { ++loaded; });
  RunFrames(1);
  EXPECT_EQ(loaded, 2);
  EXPECT_EQ(first->calls, 1) << "an earlier copy of the scene is not bound again";
  EXPECT_EQ(a1->calls, 1);
  // Three loads with five bindings each; binding an earlier copy again would push the count past
  // 15.
  EXPECT_EQ(order.size(), 15u);
}

TEST_F(SceneServiceTest, UnloadRemovesTheScenesObjects) {
  service.LoadScene("Level");
  RunFrames(1);
  ASSERT_TRUE(root);
  // Taken while D is alive, since a Ref turns false once its object is gone and the raw pointer d
  // would not. D is inactive and two levels below A, so this covers the nested objects.
  engine::Ref<engine::Behaviour> deep = d;

  int unloaded = 0;
  std::vector<float> progress;
  service.UnloadScene(
      "Level", [&] { ++unloaded; }, [&](float p) { progress.push_back(p); });
  EXPECT_TRUE(root) << "unloading is asynchronous";
  EXPECT_FALSE(progress.empty());
  RunFrames(1);
  EXPECT_EQ(unloaded, 1);
  EXPECT_FALSE(root);
  EXPECT_FALSE(deep);
  EXPECT_EQ(engine().scenes().GetByName("Level"), nullptr);
  // E is a second root beside A, so clearing A's tree alone would not be enough.
  EXPECT_EQ(engine().Find("E"), nullptr);
}

TEST_F(SceneServiceTest, AMissingSceneGivesAClearErrorAndNoCompletion) {
  int done = 0;
  service.LoadScene(
      "Nowhere", [&] { ++done; }, [](float) {});
  service.UnloadScene("Nowhere", [&] { ++done; });
  // Several frames, so that a late completion would still be counted.
  RunFrames(3);
  EXPECT_EQ(done, 0);
  EXPECT_TRUE(log.Contains("Scene \"Nowhere\" couldn't be loaded"));
  EXPECT_TRUE(log.Contains("Scene \"Nowhere\" cannot be unloaded"));
}

TEST_F(SceneServiceTest, ASceneTheLoaderCannotBuildIsNotReportedAsLoaded) {
  // Scenes from data files: this loader knows no scene at all.
  engine().scenes().SetFallbackLoader([](const std::string&, engine::Scene&) { return false; });
  int done = 0;
  // "Broken" is not registered, so the load depends on the fallback loader, whose false must end
  // in the same error as an unknown scene.
  service.LoadScene("Broken", [&] { ++done; });
  RunFrames(3);
  EXPECT_EQ(done, 0);
  EXPECT_TRUE(log.Contains("Scene \"Broken\" couldn't be loaded"));
}

}  // namespace
