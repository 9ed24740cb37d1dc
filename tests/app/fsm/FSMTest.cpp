/*
 * Drives a small state machine with states that record their entry and exit, and checks the order
 * of those calls, the log lines, the completion and change events, and the progress reports.
 * Events are handled inside SendEvent, so a state that sends one while being entered nests the
 * next state's entry within its own. The order of set-up calls matters as well: transitions apply
 * to states already added, and listeners hear what happens after they subscribe.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/fsm/FSM.h"
#include "app/fsm/FSMProgression.h"
#include "framework/utils/Dbg.h"
#include "support/EngineFixture.h"

namespace {

enum class S { A, B, C };
enum class E { Go, Stop };

const char* ToString(S s) { return s == S::A ? "A" : s == S::B ? "B" : "C"; }

// Kept outside the states because the machine owns those; SetUp empties it for the next test.
std::vector<std::string> trace;

struct Recording : FSMState<S, E> {
  std::string name;
  bool goOnEnter = false;
  explicit Recording(std::string n, bool go = false) : name(std::move(n)), goOnEnter(go) {}
  void OnEnter() override {
    trace.push_back(name + ".enter");
    if (goOnEnter) SendEvent(E::Go);
    // Written after SendEvent has returned, which shows whether the transition ran inside this
    // call.
    trace.push_back(name + ".enter-done");
  }
  void OnExit() override { trace.push_back(name + ".exit"); }
};

class FSMTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    trace.clear();
    Dbg::isLoggable = true;
  }
  void TearDown() override {
    Dbg::isLoggable = false;
    EngineTest::TearDown();
  }
  FSM<S, E> fsm;
};

// A's exit and the whole of B's entry run inside A's SendEvent, so once that returns A is no
// longer the current state. The two changes counted are the entry to A by Start and the move from
// A to B.
TEST_F(FSMTest, AnEntryThatMovesOnFinishesAfterTheNextStatesEntry) {
  fsm.AddState(S::A, std::make_unique<Recording>("A", true), true);
  fsm.AddState(S::B, std::make_unique<Recording>("B"));
  fsm.AddTransition(S::A, E::Go, S::B);
  int changes = 0;
  fsm.OnStateChanged += engine::Delegate<void(const StateChangedEventArgs<S>&)>::From(
      [&](const StateChangedEventArgs<S>&) { ++changes; });
  fsm.Start();
  EXPECT_EQ(trace, (std::vector<std::string>{"A.enter", "A.exit", "B.enter", "B.enter-done", "A.enter-done"}));
  EXPECT_EQ(changes, 2);
  const auto lines = log.texts();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find("[FSM][A] Entering State"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("[FSM][A] Exiting State"), std::string::npos);
  EXPECT_NE(lines[2].find("[FSM][B] Entering State"), std::string::npos);
}

TEST_F(FSMTest, EndTransitionExitsAndCompletesOnceWithoutAStateChange) {
  fsm.AddState(S::A, std::make_unique<Recording>("A"), true);
  fsm.AddEndTransition(S::A, E::Stop);
  int completed = 0, changes = 0;
  fsm.OnCompleted += engine::Action::From([&] { ++completed; });
  fsm.Start();
  // Subscribed after Start, so that the entry to A is not counted and zero shows the end
  // transition raises no change.
  fsm.OnStateChanged += engine::Delegate<void(const StateChangedEventArgs<S>&)>::From(
      [&](const StateChangedEventArgs<S>&) { ++changes; });
  log.Clear();
  fsm.SendEvent(E::Go);  // no transition: ignored, no log
  EXPECT_TRUE(log.lines().empty());
  fsm.SendEvent(E::Stop);
  EXPECT_EQ(trace.back(), "A.exit");
  EXPECT_FALSE(fsm.IsRunning());
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(changes, 0);
}

// An any-transition is attached to the states present at the time of the call. The first call
// finds none, so Stop leaves the machine in A; the same call repeated after the states are added
// takes it to C.
TEST_F(FSMTest, AnyTransitionAddedBeforeTheStatesHasNoEffect) {
  fsm.AddAnyTransition(E::Stop, S::C);
  fsm.AddState(S::A, std::make_unique<Recording>("A"), true);
  fsm.AddState(S::C, std::make_unique<Recording>("C"));
  fsm.AddTransition(S::B, E::Go, S::C);  // unknown source: ignored
  fsm.Start();
  fsm.SendEvent(E::Stop);
  EXPECT_EQ(fsm.CurrentState(), S::A);
  fsm.AddAnyTransition(E::Stop, S::C);
  fsm.SendEvent(E::Stop);
  EXPECT_EQ(fsm.CurrentState(), S::C);
  // Stop is already bound by the call above, and a second target is refused instead of replacing
  // the first. A state key used twice is refused in the same way.
  EXPECT_THROW(fsm.AddAnyTransition(E::Stop, S::A), std::invalid_argument);
  EXPECT_THROW(fsm.AddState(S::A, std::make_unique<Recording>("again")), std::invalid_argument);
  EXPECT_THROW(fsm.GetState(S::B), std::out_of_range);
}

// The current value is the number of states entered plus the progress within the current one, and
// the maximum is the number registered. Entering A gives 1, half of A gives 1.5, entering B gives
// 2 and a quarter of B gives 2.25.
TEST_F(FSMTest, ProgressionCountsStatesAndAddsInStateProgress) {
  FSM<S, E> machine;
  machine.AddState(S::A, std::make_unique<Recording>("A"), true);
  machine.AddState(S::B, std::make_unique<Recording>("B"));
  machine.AddTransition(S::A, E::Go, S::B);
  // Attached before Start, because the first expected report comes from the entry to A.
  FSMProgression<S, E> progression(machine);
  progression.RegisterState(S::A);
  progression.RegisterState(S::B);
  std::vector<std::pair<float, float>> reports;
  progression.OnProgression += engine::Delegate<void(const FSMProgressionEventArgs&)>::From(
      [&](const FSMProgressionEventArgs& e) { reports.emplace_back(e.current, e.max); });
  machine.Start();
  machine.GetState(S::A).CurrentProgression(0.5f);
  machine.GetState(S::B).CurrentProgression(0.25f);  // not followed yet: silent
  machine.SendEvent(E::Go);
  machine.GetState(S::A).CurrentProgression(0.9f);  // no longer followed
  machine.GetState(S::B).CurrentProgression(0.25f);
  // These fractions are exact in binary, so the reports can be compared by equality.
  const std::vector<std::pair<float, float>> expected = {{1, 2}, {1.5f, 2}, {2, 2}, {2.25f, 2}};
  EXPECT_EQ(reports, expected);
}

}  // namespace
