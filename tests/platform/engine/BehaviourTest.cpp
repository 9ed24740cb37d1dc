/*
 * Pins down when the engine calls a behaviour's hooks and in which order. Small behaviour classes
 * append a tagged line to one shared list as each hook runs, and the tests compare that list after
 * creating, hiding, disabling or destroying objects and running frames. Clearing the list midway
 * leaves out the calls that a test has already checked or does not care about.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "support/EngineFixture.h"

using engine::GameObject;

namespace {

// Lives outside the components so that it can still be read after they are destroyed, and so that
// calls from several of them fall into one order. SetUp empties it, as it outlasts a single test.
std::vector<std::string> calls;

class Recorder : public engine::Behaviour {
 public:
  // The tag is passed through AddComponent and tells apart several recorders in the shared list.
  explicit Recorder(std::string tag) : tag_(std::move(tag)) {}

 protected:
  void Awake() override { calls.push_back(tag_ + ".Awake"); }
  void OnEnable() override { calls.push_back(tag_ + ".OnEnable"); }
  void Start() override { calls.push_back(tag_ + ".Start"); }
  void Update() override { calls.push_back(tag_ + ".Update"); }
  void OnDisable() override { calls.push_back(tag_ + ".OnDisable"); }
  void OnDestroy() override { calls.push_back(tag_ + ".OnDestroy"); }
  void OnApplicationPause(bool p) override { calls.push_back(tag_ + (p ? ".Pause" : ".Resume")); }

 private:
  std::string tag_;
};

class Thrower : public engine::Behaviour {
 protected:
  // Throws on every update, so the engine has to catch it for the rest of the frame to go on.
  void Update() override { throw std::runtime_error("boom"); }
};

// Only a late update of its own: the engine drops it from the other phases,
// never from this one.
class LateOnly : public engine::Behaviour {
 protected:
  void LateUpdate() override { calls.push_back("late.LateUpdate"); }
};

// Inherits its update and adds a late one.
class LateRecorder : public Recorder {
 public:
  LateRecorder() : Recorder("lr") {}

 protected:
  void LateUpdate() override { calls.push_back("lr.LateUpdate"); }
};

// Overrides through a base that keeps the default, and calls it.
class MiddleBehaviour : public engine::Behaviour {};
class CallsItsBase : public MiddleBehaviour {
 public:
  void Update() override {
    // The qualified call runs the inherited default. Doing so must not cost the class its later
    // updates, which the frame phase test checks over three frames.
    MiddleBehaviour::Update();
    calls.push_back("base.Update");
  }
};

class BehaviourTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    calls.clear();
  }
};

using Calls = std::vector<std::string>;

TEST_F(BehaviourTest, HooksRunInLifecycleOrder) {
  GameObject* o = GameObject::Create("O");
  o->AddComponent<Recorder>("r");
  // Awake and OnEnable run inside AddComponent, before any frame; Start waits for the first frame
  // and comes just ahead of the first Update.
  EXPECT_EQ(calls, (Calls{"r.Awake", "r.OnEnable"}));
  RunFrames(2);
  EXPECT_EQ(calls, (Calls{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.Update"}));
  calls.clear();
  o->SetActive(false);
  RunFrames(1);
  o->SetActive(true);
  // Destroy is deferred: the object still gets this frame's Update, and only then OnDisable and
  // OnDestroy.
  engine().Destroy(o);
  RunFrames(1);
  EXPECT_EQ(calls, (Calls{"r.OnDisable", "r.OnEnable", "r.Update", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(BehaviourTest, EachFramePhaseReachesEveryClassWithItsOwnHook) {
  GameObject::Create("L")->AddComponent<LateOnly>();
  GameObject::Create("R")->AddComponent<LateRecorder>();
  GameObject::Create("B")->AddComponent<CallsItsBase>();
  // This frame takes up the Awake, OnEnable and Start calls, so that the list afterwards holds
  // frame hooks alone.
  RunFrames(1);
  calls.clear();
  RunFrames(3);
  // All updates come before all late updates, and within a phase the order is that of creation: L,
  // then R, then B. LateOnly therefore leads the late phase, though it has no entry in the first.
  const Calls frame{"lr.Update", "base.Update", "late.LateUpdate", "lr.LateUpdate"};
  Calls expected;
  for (int i = 0; i < 3; ++i) expected.insert(expected.end(), frame.begin(), frame.end());
  EXPECT_EQ(calls, expected);
}

TEST_F(BehaviourTest, InactiveObjectDefersAwakeUntilActivated) {
  GameObject* parent = GameObject::Create("P");
  // The child itself is never switched off; an inactive parent is enough to hold back its Awake.
  parent->SetActive(false);
  GameObject* child = GameObject::Create("C", parent);
  child->AddComponent<Recorder>("c");
  RunFrames(1);
  EXPECT_TRUE(calls.empty());
  parent->SetActive(true);
  EXPECT_EQ(calls, (Calls{"c.Awake", "c.OnEnable"}));
}

TEST_F(BehaviourTest, DisabledBehaviourGetsNoUpdateAndNeverAwakenedOneNoDestroyHook) {
  GameObject* o = GameObject::Create("O");
  auto* r = o->AddComponent<Recorder>("r");
  r->SetEnabled(false);
  RunFrames(2);
  // Disabled before its first frame, the behaviour gets no Start either.
  EXPECT_EQ(calls, (Calls{"r.Awake", "r.OnEnable", "r.OnDisable"}));

  calls.clear();
  GameObject* sleeping = GameObject::Create("S");
  // Switched off before the component is added, so Awake never runs and the destruction has no
  // hook to pair with it.
  sleeping->SetActive(false);
  sleeping->AddComponent<Recorder>("s");
  engine().DestroyImmediate(sleeping);
  EXPECT_TRUE(calls.empty());
}

// Hidden and shown again, a started behaviour is updated from its new place
// at the end of the order and never started twice, however often that
// leaves holes in the list for the engine to close.
TEST_F(BehaviourTest, ABehaviourShownAgainIsUpdatedInItsNewPlaceWithoutAnotherStart) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  GameObject* c = GameObject::Create("C");
  a->AddComponent<Recorder>("a");
  b->AddComponent<Recorder>("b");
  c->AddComponent<Recorder>("c");
  RunFrames(1);
  calls.clear();
  a->SetActive(false);
  RunFrames(1);
  EXPECT_EQ(calls, (Calls{"a.OnDisable", "b.Update", "c.Update"}));
  calls.clear();
  // Being shown again puts a at the end of the order, behind b and c, and without a second Start.
  a->SetActive(true);
  RunFrames(1);
  EXPECT_EQ(calls, (Calls{"a.OnEnable", "b.Update", "c.Update", "a.Update"}));
  // No frame runs between the toggles, so the list changes a hundred times before the engine next
  // walks it; b must end up last and be updated once.
  for (int i = 0; i < 50; ++i) {
    b->SetActive(false);
    b->SetActive(true);
  }
  calls.clear();
  RunFrames(1);
  EXPECT_EQ(calls, (Calls{"c.Update", "a.Update", "b.Update"}));
  // Shown before its first frame, a new one still waits for its start.
  GameObject* d = GameObject::Create("D");
  d->AddComponent<Recorder>("d");
  d->SetActive(false);
  d->SetActive(true);
  calls.clear();
  RunFrames(1);
  // Starts run ahead of all updates, so d.Start leads although d.Update comes last.
  EXPECT_EQ(calls, (Calls{"d.Start", "c.Update", "a.Update", "b.Update", "d.Update"}));
}

TEST_F(BehaviourTest, BehaviourAddedDuringUpdateStartsNextFrame) {
  struct Spawner : engine::Behaviour {
    bool done = false;
    void Update() override {
      if (done) return;
      // Without the flag another recorder would be added on each frame and the expected list would
      // not hold.
      done = true;
      gameObject()->AddComponent<Recorder>("late");
    }
  };
  GameObject::Create("O")->AddComponent<Spawner>();
  RunFrames(1);
  EXPECT_EQ(calls, (Calls{"late.Awake", "late.OnEnable"}));
  RunFrames(1);
  EXPECT_EQ(calls, (Calls{"late.Awake", "late.OnEnable", "late.Start", "late.Update"}));
}

TEST_F(BehaviourTest, ThrowingUpdateIsLoggedAndOthersStillRun) {
  // Created first, so its exception comes before the other behaviour's turn in the same frame.
  GameObject::Create("Bad")->AddComponent<Thrower>();
  GameObject::Create("Good")->AddComponent<Recorder>("g");
  RunFrames(1);
  EXPECT_TRUE(log.Contains("Update of a component on \"Bad\" failed: boom"));
  EXPECT_EQ(calls.back(), "g.Update");
}

TEST_F(BehaviourTest, ApplicationEventsReachLiveBehaviours) {
  GameObject::Create("O")->AddComponent<Recorder>("r");
  RunFrames(1);
  calls.clear();
  // The event is delivered inside the call; no frame has to run for the hooks to be seen.
  engine().SendPause(true);
  engine().SendPause(false);
  EXPECT_EQ(calls, (Calls{"r.Pause", "r.Resume"}));
  EXPECT_FALSE(engine().application().isPaused);
}

}  // namespace
