/*
 * Drives the game state systems frame by frame and checks in which frame each phase flag appears.
 * A request made through GameStateContextExtensions is picked up by the phase systems, while the
 * two transition systems call a fake screen whose animations last a chosen number of frames. The
 * fixture's Frame ticks that screen, then executes and cleans up the systems, so the expected
 * tables depend on this order. Handles are used to watch states that get destroyed along the way.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/gamestates/EnteredTransitionGameStateSystem.h"
#include "core/gamestates/EnteringTransitionGameStateSystem.h"
#include "core/gamestates/GameStateContextExtensions.h"
#include "core/gamestates/GameStateSystems.h"
#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "framework/utils/Dbg.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/core/gamestates/gamestates.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "support/EngineFixture.h"

namespace {

using Handle = entities::EntityHandle<GameEntity>;

// A screen whose animations take a set number of frames.
struct TimedScreen final : IGameStateTransitionScreen {
  // Zero frames means the animation completes inside the call that starts it.
  int appearFrames = 0, disappearFrames = 0;
  std::vector<std::string> calls;
  std::function<void()> pending;
  int left = 0;

  void AnimateAppear(std::function<void()> onComplete, const std::string& id) override {
    calls.push_back("appear " + id);
    Run(std::move(onComplete), appearFrames);
  }
  void AnimateDisappear(std::function<void()> onComplete) override {
    calls.push_back("disappear");
    Run(std::move(onComplete), disappearFrames);
  }
  // Holds one callback at a time: starting another animation before the first has finished
  // replaces its callback, which is then not called.
  void Run(std::function<void()> done, int frames) {
    if (frames == 0) return done();
    pending = std::move(done);
    left = frames;
  }
  void Tick() {
    // With left at 2, the first tick only counts down and the second calls back. The exchange
    // empties pending before the call, so a callback that starts a new animation does not have its
    // own entry wiped afterwards.
    if (pending && --left == 0) std::exchange(pending, nullptr)();
  }
};

// The phase systems, then (as the main loop places them later in the frame)
// the transition systems; one Frame is one frame of the loop.
class GameStates : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Lines counts log output, so logging is switched on for these tests and off again in
    // TearDown.
    Dbg::isLoggable = true;
    systems.Add(std::make_unique<GameStateSystems>(contexts));
    // The lambda reads the screen member at each call, which lets a test set it to null after
    // SetUp.
    systems.Add(std::make_unique<EnteringTransitionGameStateSystem>(contexts, [this] { return screen; }));
    systems.Add(std::make_unique<EnteredTransitionGameStateSystem>(contexts, [this] { return screen; }));
  }
  void TearDown() override {
    systems.DeactivateReactiveSystems();
    Dbg::isLoggable = false;
    EngineTest::TearDown();
  }
  // The screen ticks before the systems execute, so an animation that ends in this frame has
  // already reported back when they run.
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) {
      RunFrames(1);
      timed.Tick();
      systems.Execute();
      systems.Cleanup();
    }
  }
  // The phase flags of a state, "-" once it is gone.
  static std::string Flags(const Handle& state) {
    const GameEntity* e = state.Get();
    if (e == nullptr) return "-";
    // Lower case x and n stand for exiting and entering, capital X and N for exited and entered.
    // Letters come in the fixed order C, x, n, X, N, A, so "xXA" is a state that has exited but is
    // still the active one.
    std::string flags;
    if (e->isChangeGameState()) flags += "C";
    if (e->isOnExitingGameState()) flags += "x";
    if (e->isOnEnteringGameState()) flags += "n";
    if (e->isOnExitedGameState()) flags += "X";
    if (e->isOnEnteredGameState()) flags += "N";
    if (e->isActiveGameState()) flags += "A";
    return flags;
  }
  // Brings a first state through its three frames to active, then clears the log so that later
  // line counts cover only the change under test.
  Handle Current() {
    GameEntity* state = GameStateContextExtensions::ChangeGameState(contexts.game());
    Frame(3);
    EXPECT_TRUE(state->isActiveGameState());
    log.Clear();
    return Handle(state);
  }
  // Counts matching lines, not occurrences; the bracket before and the space after keep the
  // fragment to a whole word right behind the log prefix.
  int Lines(const std::string& fragment) {
    int n = 0;
    for (const std::string& line : log.texts()) n += line.find("] " + fragment + " ") != std::string::npos;
    return n;
  }

  // Declared before the systems built on it, so it is destroyed after them.
  Contexts contexts;
  Feature systems;
  TimedScreen timed;
  IGameStateTransitionScreen* screen = &timed;
};

TEST_F(GameStates, AFirstRequestIsCurrentInTheThirdFrameWithoutExiting) {
  const Handle state(GameStateContextExtensions::ChangeGameState(contexts.game()));
  EXPECT_TRUE(GameStateContextExtensions::IsChangingGameState(contexts.game()));
  const std::vector<std::string> expected = {"Cn", "CnN", "A"};
  for (const std::string& flags : expected) {
    Frame();
    EXPECT_EQ(Flags(state), flags);
  }
  EXPECT_FALSE(GameStateContextExtensions::IsChangingGameState(contexts.game()));
  EXPECT_EQ(Lines("Entering"), 1);
  EXPECT_EQ(Lines("Entered"), 1);
  EXPECT_EQ(Lines("Exiting"), 0);
  EXPECT_EQ(Lines("Exited"), 0);
}

// The old state stays active until the last frame, when it disappears and the new one takes over,
// so there is no frame without an active state. Entering starts one frame after exiting, exited
// comes in the third frame and entered in the fourth. The change counts as running for frames 0 to
// 3 and as over in frame 4.
TEST_F(GameStates, PhasesOfAChangeFollowOneFrameApart) {
  const Handle old = Current();
  // Made before the group runs: the old state starts exiting this very frame.
  const Handle next(GameStateContextExtensions::ChangeGameState(contexts.game()));
  struct Step {
    const char* old;
    const char* next;
  };
  const std::vector<Step> steps = {
      {"xA", "C"}, {"xA", "Cn"}, {"xXA", "Cn"}, {"xXA", "CnN"}, {"-", "A"},
  };
  for (size_t frame = 0; frame < steps.size(); ++frame) {
    Frame();
    EXPECT_EQ(Flags(old), steps[frame].old) << frame;
    EXPECT_EQ(Flags(next), steps[frame].next) << frame;
    EXPECT_EQ(GameStateContextExtensions::IsChangingGameState(contexts.game()), frame + 1 < steps.size()) << frame;
  }
  for (const char* line : {"Exiting", "Entering", "Exited", "Entered"}) EXPECT_EQ(Lines(line), 1) << line;
}

TEST_F(GameStates, TheOldStateExitsOnlyOnceTheAppearClipHasCovered) {
  timed.appearFrames = 30;  // 0.5 s
  timed.disappearFrames = 10;
  const Handle old = Current();
  const Handle next(GameStateContextExtensions::ChangeGameStateWithTransition(contexts.game(), "default"));
  // The requested state is held back without its change flag, because the transition's own state
  // goes first.
  EXPECT_FALSE(next->isChangeGameState());
  int frames = 0;
  // The limit of 100 ends the loop if the old state never exits; the range check below then fails
  // instead of the test hanging.
  while (!old->isOnExitedGameState() && frames < 100) {
    Frame();
    ++frames;
  }
  EXPECT_GE(frames, 30);
  EXPECT_LT(frames, 40);
  // The disappear clip must not have started yet: the screen has to stay covered while the states
  // are swapped.
  EXPECT_EQ(timed.calls, std::vector<std::string>{"appear default"});
  Frame(60);
  EXPECT_EQ(Flags(old), "-");
  EXPECT_EQ(Flags(next), "A");
  EXPECT_EQ(timed.calls, (std::vector<std::string>{"appear default", "disappear"}));
  // The pseudo-state went with the change.
  EXPECT_EQ(contexts.game().count(), 1u);
}

// A missing screen must not block the change, since no callback would ever arrive. Both clips are
// skipped, 12 frames suffice for the whole change, and the warning quotes the transition id.
TEST_F(GameStates, WithoutAScreenATransitionTakesNoTimeAndWarnsWithItsId) {
  screen = nullptr;
  const Handle old = Current();
  const Handle next(GameStateContextExtensions::ChangeGameStateWithTransition(contexts.game(), "default"));
  Frame(12);
  EXPECT_EQ(Flags(old), "-");
  EXPECT_EQ(Flags(next), "A");
  EXPECT_TRUE(log.Contains("\"default\""));
}

// The transition has already begun when its target vanishes. The old state still exits and the
// disappear clip still plays, so the player is not left behind the cover. With no target to hand
// over to, the transition's own state remains the active one.
TEST_F(GameStates, ANextStateDestroyedBeforeItsTurnLeavesTheScreenUncovered) {
  const Handle old = Current();
  GameEntity* next = GameStateContextExtensions::ChangeGameStateWithTransition(contexts.game(), "default");
  next->Destroy();
  Frame(12);
  EXPECT_EQ(Flags(old), "-");
  EXPECT_EQ(timed.calls, (std::vector<std::string>{"appear default", "disappear"}));
  ASSERT_NE(contexts.game().activeGameStateEntity(), nullptr);
  EXPECT_TRUE(contexts.game().activeGameStateEntity()->hasTransitionGameState());
  EXPECT_TRUE(log.Contains("is gone"));
}

}  // namespace
