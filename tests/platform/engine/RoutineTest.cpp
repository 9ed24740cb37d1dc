/*
 * Checks when routines, which are coroutines owned by a behaviour, take their steps and what ends
 * them. StartRoutine runs a routine up to its first wait before returning, and later steps happen
 * inside RunFrames. The routines report into vectors owned by the test and taken by reference, so
 * a vector must outlive any routine that may still step. The expected values are frame numbers,
 * counted from 0 in each test's new engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::Routine;

namespace {

class Host : public engine::Behaviour {};

class RoutineTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    object = GameObject::Create("Host");
    host = object->AddComponent<Host>();
  }
  int64_t frame() { return engine().time().frameCount; }

  GameObject* object = nullptr;
  Host* host = nullptr;
};

// Records the frame number at each step. The first entry is made inside StartRoutine, so n entries
// need n - 1 frames, and one more frame lets the routine return from its last wait.
Routine Steps(std::vector<int64_t>& frames, int n) {
  for (int i = 0; i < n; ++i) {
    frames.push_back(engine::GetTime().frameCount);
    co_await engine::NextFrame{};
  }
}

TEST_F(RoutineTest, FirstStepRunsInsideStartThenOnePerFrame) {
  std::vector<int64_t> frames;
  host->StartRoutine(Steps(frames, 3));
  EXPECT_EQ(frames, (std::vector<int64_t>{0}));
  RunFrames(3);
  EXPECT_EQ(frames, (std::vector<int64_t>{0, 1, 2}));
}

TEST_F(RoutineTest, DeactivatedOwnerStopsItsRoutines) {
  std::vector<int64_t> frames;
  host->StartRoutine(Steps(frames, 10));
  RunFrames(1);
  object->SetActive(false);
  RunFrames(3);
  // Reactivating the owner doesn't revive the routine: it had 10 steps to take but stays at the
  // two made before.
  object->SetActive(true);
  RunFrames(2);
  EXPECT_EQ(frames, (std::vector<int64_t>{0, 1}));
}

TEST_F(RoutineTest, InactiveOwnerCannotStartOne) {
  std::vector<int64_t> frames;
  object->SetActive(false);
  EXPECT_FALSE(host->StartRoutine(Steps(frames, 1)));
  // The empty list also shows that calling Steps runs none of its body; only a successful start
  // does.
  EXPECT_TRUE(frames.empty());
  EXPECT_TRUE(log.Contains("inactive"));
}

TEST_F(RoutineTest, KilledByHandleItTakesNoFurtherStep) {
  std::vector<int64_t> frames;
  auto handle = host->StartRoutine(Steps(frames, 10));
  RunFrames(1);
  host->StopRoutine(handle);
  RunFrames(3);
  EXPECT_EQ(frames.size(), 2u);
  host->StopRoutine(handle);  // a second kill is harmless
}

Routine Timed(std::vector<std::string>& events) {
  co_await engine::WaitForSeconds{0.5f};
  events.push_back("scaled@" + std::to_string(engine::GetTime().frameCount));
  co_await engine::WaitForSecondsRealtime{0.5f};
  events.push_back("real@" + std::to_string(engine::GetTime().frameCount));
}

TEST_F(RoutineTest, SecondsWaitsFollowScaledAndRealTime) {
  std::vector<std::string> events;
  backend().SetFrameDelta(0.0625);   // exact in binary, so no rounding at the edges
  engine().time().timeScale = 0.5f;  // scaled time runs at half speed
  host->StartRoutine(Timed(events));
  RunFrames(40);
  // Each frame adds 0.0625 s of real time but 0.03125 s of scaled time. The first wait therefore
  // takes 0.5 / 0.03125 = 16 frames, and the second 0.5 / 0.0625 = 8 more, which makes 24.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0], "scaled@16");
  EXPECT_EQ(events[1], "real@24");
}

Routine EndOfFrame(std::vector<std::string>& events) {
  co_await engine::WaitForEndOfFrame{};
  events.push_back("end");
  co_await engine::WaitForEndOfFrame{};
  events.push_back("end");
}

class Updater : public engine::Behaviour {
 public:
  std::vector<std::string>* events = nullptr;
  void LateUpdate() override { events->push_back("late"); }
};

TEST_F(RoutineTest, EndOfFrameWaitsResumeAfterTheFramesUpdates) {
  std::vector<std::string> events;
  object->AddComponent<Updater>()->events = &events;
  host->StartRoutine(EndOfFrame(events));
  RunFrames(2);
  // The first wait, begun before any frame ran, ends in the first frame. The second begins at the
  // end of that frame and lasts until the end of the next, so one wait never resumes twice in a
  // frame.
  EXPECT_EQ(events, (std::vector<std::string>{"late", "end", "late", "end"}));
}

Routine Child(std::vector<std::string>& events, bool fail) {
  events.push_back("child-1");
  co_await engine::NextFrame{};
  if (fail) throw std::runtime_error("child failed");
  events.push_back("child-2");
}

Routine Parent(std::vector<std::string>& events, bool fail) {
  events.push_back("parent-1");
  try {
    // The child's exception is rethrown at this co_await, so an ordinary try block catches it even
    // though the child failed a frame later.
    co_await Child(events, fail);
  } catch (const std::exception& e) {
    events.push_back(std::string("caught ") + e.what());
  }
  events.push_back("parent-2");
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndAndPassesItsErrorUp) {
  struct Case {
    bool fail;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {false, {"parent-1", "child-1", "child-2", "parent-2"}},
      {true, {"parent-1", "child-1", "caught child failed", "parent-2"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> events;
    host->StartRoutine(Parent(events, c.fail));
    // Awaiting a child starts it at once, so both first steps run inside StartRoutine.
    EXPECT_EQ(events, (std::vector<std::string>{"parent-1", "child-1"}));
    // The routine refers to this iteration's vector, so it has to finish before the vector goes
    // out of scope.
    RunFrames(2);
    EXPECT_EQ(events, c.expected);
  }
}

Routine Failing() {
  // This wait moves the throw out of StartRoutine and into a frame, where the engine has to catch
  // it and keep running.
  co_await engine::NextFrame{};
  throw std::runtime_error("bad step");
}

TEST_F(RoutineTest, ErrorEndsTheRoutineAndIsLogged) {
  host->StartRoutine(Failing());
  RunFrames(2);
  EXPECT_TRUE(log.Contains("Routine stopped with an error: bad step"));
}

TEST_F(RoutineTest, WaitUntilChecksOncePerFrame) {
  bool ready = false;
  int resumedAt = -1;
  // Flag and result are parameters and not captures: a coroutine's frame stores its parameters,
  // while captures stay in the lambda object and would have to outlive the routine with it.
  auto routine = [](bool& flag, int& at) -> Routine {
    co_await engine::WaitUntil{[&flag] { return flag; }};
    at = static_cast<int>(engine::GetTime().frameCount);
  };
  host->StartRoutine(routine(ready, resumedAt));
  RunFrames(3);
  ready = true;
  RunFrames(1);
  // Three frames pass with the flag down. It is raised between frames, so the check in frame 4 is
  // the first to see it.
  EXPECT_EQ(resumedAt, 4);
}

// Stopping an owner's routines, from outside or from inside one of them,
// ends all of its own and none of another's, also after many were started
// and ended before.
Routine StopsItsOwner(Host& owner, std::vector<int64_t>& frames) {
  frames.push_back(engine::GetTime().frameCount);
  co_await engine::NextFrame{};
  owner.StopAllRoutines();
  frames.push_back(-1);  // the running routine finishes its step
  co_await engine::NextFrame{};
  frames.push_back(-2);
}

TEST_F(RoutineTest, StoppingAnOwnersRoutinesEndsOnlyItsOwn) {
  Host* other = GameObject::Create("Other")->AddComponent<Host>();
  for (int i = 0; i < 50; ++i) {
    std::vector<int64_t> ended;
    // Each routine takes one step and is killed before its vector goes out of scope, which leaves
    // 50 ended routines behind for the stops below to cope with.
    host->StopRoutine(host->StartRoutine(Steps(ended, 5)));
  }
  std::vector<int64_t> mine, mineToo, theirs, inside;
  host->StartRoutine(Steps(mine, 10));
  other->StartRoutine(Steps(theirs, 10));
  host->StartRoutine(Steps(mineToo, 10));
  RunFrames(1);
  host->StopAllRoutines();
  RunFrames(2);
  EXPECT_EQ(mine, (std::vector<int64_t>{0, 1}));
  EXPECT_EQ(mineToo, (std::vector<int64_t>{0, 1}));
  EXPECT_EQ(theirs, (std::vector<int64_t>{0, 1, 2, 3}));

  host->StartRoutine(StopsItsOwner(*host, inside));
  host->StartRoutine(Steps(mine, 10));
  RunFrames(3);
  // It starts in frame 3 and stops its owner in frame 4. The step under way still records -1, but
  // the next wait never resumes, so -2 is missing.
  EXPECT_EQ(inside, (std::vector<int64_t>{3, -1}));
  // The 3 comes from the new start. In frame 4 the routine started before it stopped the owner
  // first, so no 4 follows.
  EXPECT_EQ(mine, (std::vector<int64_t>{0, 1, 3}));
  // Six frames have run, so the other owner's routine holds frames 0 to 6.
  EXPECT_EQ(theirs.size(), 7u);

  engine().DestroyImmediate(other->gameObject());
  RunFrames(2);
  EXPECT_EQ(theirs.size(), 7u) << "a destroyed owner's routines end with it";
  host->StartRoutine(Steps(mine, 1));
  EXPECT_EQ(mine.back(), 8) << "the owner starts again after its routines were stopped";
}

}  // namespace
