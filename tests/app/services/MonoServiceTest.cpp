/*
 * Pins down how MonoService passes engine frames and application events on to registered
 * listeners, delayed calls and routines. SetUp creates the service and calls OnInit before a test
 * registers anything; RunFrames then advances the engine, and listeners record what happened in a
 * list local to the test. Most expectations concern timing: which frame a callback runs in, and
 * what becomes of changes made while a pass over the listeners is under way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/services/MonoService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "support/EngineFixture.h"

namespace {

class MonoServiceTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    mono = std::make_unique<MonoService>();
    mono->OnInit();
  }
  std::unique_ptr<MonoService> mono;
};

// Records its calls in a list owned by the test, and can change the listener set from inside its
// own callback. It is registered by address, so it must stay in place while registered.
struct Listener {
  IMonoService* mono = nullptr;
  std::vector<std::string>* calls = nullptr;
  std::string name;
  bool removeSelf = false;
  Listener* addOnCall = nullptr;

  void OnUpdate() {
    calls->push_back(name);
    if (removeSelf) mono->RemoveUpdateListener(engine::Action(this, &Listener::OnUpdate));
    if (addOnCall) {
      mono->AddUpdateListener(engine::Action(addOnCall, &Listener::OnUpdate));
      // Cleared after the first use, so later passes do not try to add the listener again.
      addOnCall = nullptr;
    }
  }
  void OnPause(bool paused) { calls->push_back(name + (paused ? ":paused" : ":resumed")); }
};

TEST_F(MonoServiceTest, ConstructionMakesAPersistentBridgeObject) {
  engine::GameObject* object = engine().Find("MonoService");
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->scene(), engine().scenes().persistent());
  EXPECT_EQ(mono->GetStatus(), ServiceStatus::INITIALIZED);
  EXPECT_TRUE(mono->IsMonoControllerAlive());
}

// Two separately built Actions count as equal when object and member match. The second add
// therefore has no effect: two frames give two calls, not four, and a single removal through a
// third Action ends them.
TEST_F(MonoServiceTest, SameMemberOfSameObjectIsOneListener) {
  std::vector<std::string> calls;
  Listener a{mono.get(), &calls, "a"};
  mono->AddUpdateListener(engine::Action(&a, &Listener::OnUpdate));
  mono->AddUpdateListener(engine::Action(&a, &Listener::OnUpdate));
  RunFrames(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "a"}));
  mono->RemoveUpdateListener(engine::Action(&a, &Listener::OnUpdate));
  RunFrames(1);
  EXPECT_EQ(calls.size(), 2u);
}

// A pass works on the listeners present when it began. In frame 1 adder registers late and quitter
// removes itself, yet adder, quitter and after run; in frame 2 quitter is gone and late runs last,
// in order of registration.
TEST_F(MonoServiceTest, ChangesDuringAPassTakeEffectNextPass) {
  std::vector<std::string> calls;
  Listener late{mono.get(), &calls, "late"};
  Listener adder{mono.get(), &calls, "adder"};
  adder.addOnCall = &late;
  Listener quitter{mono.get(), &calls, "quitter"};
  quitter.removeSelf = true;
  Listener after{mono.get(), &calls, "after"};
  mono->AddUpdateListener(engine::Action(&adder, &Listener::OnUpdate));
  mono->AddUpdateListener(engine::Action(&quitter, &Listener::OnUpdate));
  mono->AddUpdateListener(engine::Action(&after, &Listener::OnUpdate));
  RunFrames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"adder", "quitter", "after"}));
  calls.clear();
  RunFrames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"adder", "after", "late"}));
}

// Frame 1 still reaches victim although remover has just taken it out. Frame 2 does not, and there
// remover's second removal finds nothing and has no effect, so victim is recorded once.
TEST_F(MonoServiceTest, ListenerRemovedByAnEarlierOneIsStillCalledInThatPass) {
  std::vector<std::string> calls;
  Listener victim{mono.get(), &calls, "victim"};
  struct Remover {
    IMonoService* mono;
    Listener* victim;
    void OnUpdate() { mono->RemoveUpdateListener(engine::Action(victim, &Listener::OnUpdate)); }
  } remover{mono.get(), &victim};
  mono->AddUpdateListener(engine::Action(&remover, &Remover::OnUpdate));
  mono->AddUpdateListener(engine::Action(&victim, &Listener::OnUpdate));
  RunFrames(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"victim"}));
}

TEST_F(MonoServiceTest, AThrowingListenerEndsOnlyThatPass) {
  std::vector<std::string> calls;
  int failures = 0;
  auto thrower = engine::Action::From([&] {
    // Throws in frame 1 only. That pass stops before reaching after; in frame 2 both listeners
    // run, which leaves one "after" in the list. The thrower stays registered despite its failure.
    if (failures++ == 0) throw std::runtime_error("listener failed");
  });
  Listener after{mono.get(), &calls, "after"};
  mono->AddUpdateListener(thrower);
  mono->AddUpdateListener(engine::Action(&after, &Listener::OnUpdate));
  RunFrames(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"after"}));
  EXPECT_TRUE(log.Contains("listener failed"));
}

TEST_F(MonoServiceTest, PauseFocusAndQuitReachTheirListeners) {
  std::vector<std::string> calls;
  Listener p{mono.get(), &calls, "p"};
  mono->AddPauseListener(IMonoService::BoolAction(&p, &Listener::OnPause));
  mono->AddFocusListener(IMonoService::BoolAction(&p, &Listener::OnPause));
  mono->AddApplicationQuitListener(engine::Action(&p, &Listener::OnUpdate));
  RunFrames(1);
  engine().SendPause(true);
  // The flag arrives unchanged: losing focus passes false, which OnPause records as "resumed".
  engine().SendFocus(false);
  engine().SendQuit();
  EXPECT_EQ(calls, (std::vector<std::string>{"p:paused", "p:resumed", "p"}));
}

TEST_F(MonoServiceTest, DelayedCallsByFrameAndBySeconds) {
  struct Case {
    float frames;
    int64_t expectedFrame;  // requested during frame 2
  };
  // Delays count from frame 2, where 1 means later in the same frame. So 2 gives frame 3, 1.5 is
  // rounded up to the same frame, and 0 or a negative delay still lands in frame 2.
  const Case cases[] = {{0, 2}, {1, 2}, {2, 3}, {1.5f, 3}, {-1, 2}};
  std::vector<int64_t> firedAt(std::size(cases), -1);
  bool zeroRanInsideTheCall = false;
  bool updatedAfterSameFrameCall = false;
  auto requester = engine::Action::From([&] {
    if (engine().time().frameCount != 2) return;
    // The index is captured by value because the callbacks can run after this loop has ended.
    for (size_t i = 0; i < std::size(cases); ++i)
      mono->DelayedCallByFrame(cases[i].frames,
                               engine::Action::From([&, i] { firedAt[i] = engine().time().frameCount; }));
    zeroRanInsideTheCall = firedAt[0] == 2;
  });
  // Runs after the requester in frame 2: a delay of 1 must not have fired yet.
  auto checker = engine::Action::From([&] {
    if (engine().time().frameCount == 2) updatedAfterSameFrameCall = firedAt[1] == -1;
  });
  mono->AddUpdateListener(requester);
  mono->AddUpdateListener(checker);
  RunFrames(4);
  EXPECT_TRUE(zeroRanInsideTheCall);
  EXPECT_TRUE(updatedAfterSameFrameCall);
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(firedAt[i], cases[i].expectedFrame) << cases[i].frames;

  int64_t timedAt = -1;
  mono->DelayedCall(0.5f, engine::Action::From([&] { timedAt = engine().time().frameCount; }));
  RunFrames(40);
  // The earlier RunFrames(4) left the counter at 4, and half a second takes 30 frames at 60 frames
  // per second.
  EXPECT_EQ(timedAt, 4 + 30);
}

TEST_F(MonoServiceTest, DestroyedBridgeIsNotAliveAndStopsRoutines) {
  int steps = 0;
  // The counter is passed as a parameter, not captured, so the coroutine does not depend on the
  // lambda object; steps must outlive the routine.
  auto routine = [](int& n) -> engine::Routine {
    for (;;) {
      ++n;
      co_await engine::NextFrame{};
    }
  };
  mono->AttachRoutine(routine(steps));
  RunFrames(2);
  mono->OnDestroy();
  EXPECT_FALSE(mono->IsMonoControllerAlive());
  EXPECT_EQ(mono->GetStatus(), ServiceStatus::DESTROYED);
  RunFrames(3);
  // Attaching runs the first step and two frames add two more, making 3. The bound of 4 leaves
  // room for one further step around the destruction; after that the count must stand still.
  EXPECT_LE(steps, 4);
  const int after = steps;
  RunFrames(3);
  EXPECT_EQ(steps, after);
  EXPECT_EQ(engine().Find("MonoService"), nullptr);
}

}  // namespace
