/*
 * Checks tweens by pushing time forward in known steps and reading what they write. The plain
 * tests own a TweenManager and move it through Advance, so no engine or frame clock takes part.
 * The fixture tests use the free functions of the tween namespace and let RunFrames drive them
 * inside an engine's frames. Tweens write through lambdas that refer to variables of the test, so
 * those variables must live as long as the tween can still move. Where a midway value is expected
 * by plain proportion, the ease is set to linear, because the default ease would give another
 * number.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/tween/IAlphaTarget.h"
#include "platform/tween/TweenManager.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::Vec3;
using tween::Ease;
using tween::LoopType;
using tween::TimeBase;
using tween::TweenManager;

namespace {

// Advances a hand-driven manager in equal steps.
void Advance(TweenManager& m, float seconds, int steps = 1) {
  // Both arguments get the same step, so a tween moves alike whichever of the two it follows.
  // Advance(m, 1.5f, 6) makes six updates of 0.25 seconds; a step count of zero makes none.
  for (int i = 0; i < steps; ++i) m.Update(seconds / static_cast<float>(steps), seconds / static_cast<float>(steps));
}

// The lambdas hold the caller's variable by reference, so it must outlive the running tween. With
// the linear ease the value is start + (to - start) * elapsed / duration. The returned handle lets
// a test chain further settings before the first update.
tween::Tween Linear(TweenManager& m, float& value, float to, float duration) {
  return m.To([&value] { return value; }, [&value](float v) { value = v; }, to, duration).SetEase(Ease::Linear);
}

// A holder that is no engine component, for fading on a bare manager.
struct Alpha final : tween::IAlphaTarget {
  float alpha = 1;
  float GetAlpha() const override { return alpha; }
  void SetAlpha(float a) override { alpha = a; }
};

// A colour holder that is an engine component, as images and texts are.
class FadingWidget final : public engine::Component, public tween::IAlphaTarget {
 public:
  float GetAlpha() const override { return alpha; }
  void SetAlpha(float a) override {
    alpha = a;
    ++writes;
  }
  float alpha = 1;
  // Counts the setter calls, which shows in how many updates a fade really ran; the alpha alone
  // could not tell that.
  int writes = 0;
};

// Tweens a test leaves running are dropped, without callbacks, with its engine.
class TweenEngineTest : public testing_support::EngineTest {};

}  // namespace

TEST(Tween, LinearFloatTweenIsHalfwayAtHalfItsDuration) {
  TweenManager m;
  float value = 0;
  auto t = Linear(m, value, 10, 1);
  Advance(m, 0.25f);
  EXPECT_FLOAT_EQ(value, 2.5f);
  Advance(m, 0.25f);
  EXPECT_FLOAT_EQ(value, 5.0f);
  EXPECT_TRUE(t.IsActive());
  // The time adds up to 1.25 seconds, a quarter past the end, and the value must stop at 10
  // instead of running on to 12.5.
  Advance(m, 0.75f);
  EXPECT_FLOAT_EQ(value, 10.0f);
  EXPECT_FALSE(t.IsActive());
  // A finished tween leaves the manager within the update that ends it.
  EXPECT_EQ(m.activeCount(), 0u);
}

TEST(Tween, UnnamedEaseIsTheDefaultOne) {
  TweenManager m;
  float value = 0;
  // Distance and duration are both 1, so the value after half a second is the eased fraction
  // itself.
  m.To([&] { return value; }, [&](float v) { value = v; }, 1, 1);
  Advance(m, 0.5f);
  EXPECT_FLOAT_EQ(value, tween::Evaluate(tween::kDefaultEase, 0.5f));
}

TEST(Tween, DelayHoldsAndTheStartValueIsTakenWhenItStarts) {
  TweenManager m;
  float value = 0;
  bool started = false;
  // The getter is first read when the delay is over, not when the tween is made, so a change to
  // the value in between counts.
  Linear(m, value, 10, 1).SetDelay(0.5f).OnStart([&] { started = true; });
  Advance(m, 0.25f);
  EXPECT_FALSE(started);
  EXPECT_EQ(value, 0.0f);
  value = 4;  // changed during the delay: the tween starts from here
  // This step uses up the delay exactly and leaves no time for moving: the tween has started but
  // still stands at 4.
  Advance(m, 0.25f);
  EXPECT_TRUE(started);
  EXPECT_FLOAT_EQ(value, 4.0f);
  // Half of the way from 4 to 10 gives 4 + 6 * 0.5 = 7.
  Advance(m, 0.5f);
  EXPECT_FLOAT_EQ(value, 7.0f);
}

TEST(Tween, ValueRunsFromAGivenStart) {
  TweenManager m;
  std::vector<float> seen;
  // With the start given there is no getter. The list must hold exactly one value for each update,
  // so a write at creation would show as an extra entry.
  m.Value(2, 4, 1, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
  Advance(m, 0.5f);
  Advance(m, 0.5f);
  EXPECT_EQ(seen, (std::vector<float>{3, 4}));
}

TEST(Tween, LoopsRestartOrYoyo) {
  struct Case {
    LoopType type;
    int loops;
    // Seconds run in total, a multiple of 0.25 so that the step count below comes out whole.
    float at;
    float expected;
    bool active;
  };
  // One loop lasts a second and covers 10. At 1.25 a restart is a quarter into its second loop, at
  // 2.5, while a yoyo is a quarter of the way back, at 7.5. Two yoyo loops end at the start, three
  // at the far end. With -1 loops there is no end: at 5.25 the sixth loop runs backwards, giving
  // 7.5 again.
  const Case cases[] = {
      {LoopType::Restart, 2, 0.5f, 5, true},   {LoopType::Restart, 2, 1.25f, 2.5f, true},
      {LoopType::Restart, 2, 2.0f, 10, false}, {LoopType::Yoyo, 2, 0.5f, 5, true},
      {LoopType::Yoyo, 2, 1.25f, 7.5f, true},  {LoopType::Yoyo, 2, 2.0f, 0, false},
      {LoopType::Yoyo, 3, 2.25f, 2.5f, true},  {LoopType::Yoyo, 3, 3.0f, 10, false},
      {LoopType::Yoyo, -1, 5.25f, 7.5f, true}, {LoopType::Restart, -1, 7.75f, 7.5f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.loops) + (c.type == LoopType::Yoyo ? " yoyo at " : " restart at ") +
                 std::to_string(c.at));
    TweenManager m;
    float value = 0;
    auto t = Linear(m, value, 10, 1).SetLoops(c.loops, c.type);
    // Quarter seconds are exact in a float, so loop ends fall precisely on the end of a step; 5.25
    // seconds make 21 steps.
    Advance(m, c.at, static_cast<int>(c.at / 0.25f));
    EXPECT_NEAR(value, c.expected, 1e-4f);
    EXPECT_EQ(t.IsActive(), c.active);
  }
}

TEST(Tween, CompletingAnEndlessLoopEndsAfterTheLoopNowPlaying) {
  TweenManager m;
  float value = 0;
  int completions = 0;
  auto t = Linear(m, value, 10, 1).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completions; });
  Advance(m, 1.5f, 6);  // halfway back in the second loop
  // An endless tween has no last value to jump to. The loop being played runs back towards 0, so
  // completing lands there and not on 10.
  t.Complete();
  EXPECT_FLOAT_EQ(value, 0.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST(Tween, CallbacksRunInOrderAndKillAloneDoesNotComplete) {
  struct Case {
    const char* name;
    int killAfterSteps;  // -1: let it finish
    bool killWithCompletion;
    std::vector<std::string> expected;
    float finalValue;
  };
  // Completion by a kill makes one more update at the end value before the complete and kill
  // callbacks, so its list equals that of a tween left to finish. A plain kill leaves the value at
  // 5, where the first half second put it.
  const Case cases[] = {
      {"finishes", -1, false, {"start", "update", "update", "complete", "kill"}, 10},
      {"killed", 1, false, {"start", "update", "kill"}, 5},
      {"killed with completion", 1, true, {"start", "update", "update", "complete", "kill"}, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TweenManager m;
    float value = 0;
    std::vector<std::string> calls;
    auto t = Linear(m, value, 10, 1)
                 .OnStart([&] { calls.push_back("start"); })
                 .OnUpdate([&] { calls.push_back("update"); })
                 .OnComplete([&] { calls.push_back("complete"); })
                 .OnKill([&] { calls.push_back("kill"); });
    for (int step = 0; step < 2 && t.IsActive(); ++step) {
      Advance(m, 0.5f);
      // The step counts from 0, so a 1 kills after the first half second, and -1 matches no step.
      if (step + 1 == c.killAfterSteps) t.Kill(c.killWithCompletion);
    }
    EXPECT_EQ(calls, c.expected);
    EXPECT_FLOAT_EQ(value, c.finalValue);
    EXPECT_FALSE(t.IsActive());
  }
}

TEST(Tween, PauseHoldsAndPlayResumes) {
  TweenManager m;
  float value = 0;
  auto t = Linear(m, value, 10, 1);
  Advance(m, 0.25f);
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  // The half second that passes during the pause is lost, not caught up: after Play another
  // quarter second gives 5, not 10.
  Advance(m, 0.5f);
  EXPECT_FLOAT_EQ(value, 2.5f);
  t.Play();
  Advance(m, 0.25f);
  EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST(Tween, ZeroDurationJumpsToTheEndOnItsFirstAdvance) {
  TweenManager m;
  float value = 0;
  bool done = false;
  Linear(m, value, 3, 0).OnComplete([&] { done = true; });
  // Even a step of zero seconds starts and ends it, since a tween without duration has nothing to
  // wait for.
  Advance(m, 0.0f);
  EXPECT_FLOAT_EQ(value, 3.0f);
  EXPECT_TRUE(done);
}

TEST(Tween, KillOnATargetStopsEveryTweenOnItAndOnlyThose) {
  TweenManager m;
  // Only the addresses of these two matter, as the identity that Kill and IsTweening look for.
  int targetA = 0, targetB = 0;
  float a1 = 0, a2 = 0, aNested = 0, b = 0;
  Linear(m, a1, 10, 1).SetTarget(&targetA);
  Linear(m, a2, 10, 1).SetTarget(&targetA);
  auto seq = m.NewSequence();
  // The target is set before the tween goes into the sequence, and killing by target must still
  // find it there.
  seq.Append(Linear(m, aNested, 10, 1).SetTarget(&targetA));
  Linear(m, b, 10, 1).SetTarget(&targetB);
  EXPECT_TRUE(m.IsTweening(&targetA));
  Advance(m, 0.25f);

  // Two loose tweens and the nested one make 3. The sequence was given no target, so it is neither
  // counted nor stopped.
  EXPECT_EQ(m.Kill(&targetA), 3);
  EXPECT_FALSE(m.IsTweening(&targetA));
  Advance(m, 0.5f);
  EXPECT_FLOAT_EQ(a1, 2.5f);
  EXPECT_FLOAT_EQ(a2, 2.5f);
  EXPECT_FLOAT_EQ(aNested, 2.5f);
  EXPECT_FLOAT_EQ(b, 7.5f);
  EXPECT_TRUE(seq.IsActive());  // the sequence plays on without the killed tween
  EXPECT_EQ(m.Kill(&targetA), 0);
}

TEST(Tween, KillWithCompletionOnATargetLeavesItsTweensAtTheirEnds) {
  TweenManager m;
  int target = 0;
  float a = 0, b = 0;
  Linear(m, a, 10, 1).SetTarget(&target);
  // This one is still waiting out its delay, yet completion takes it straight to -4. Nothing has
  // been advanced before the kill.
  Linear(m, b, -4, 2).SetTarget(&target).SetDelay(1);
  EXPECT_EQ(m.Kill(&target, true), 2);
  EXPECT_FLOAT_EQ(a, 10.0f);
  EXPECT_FLOAT_EQ(b, -4.0f);
}

TEST(Tween, AFailingCallbackIsLoggedAndTheTweenGoesOn) {
  testing_support::LogCapture log;
  TweenManager m;
  float value = 0;
  bool completed = false;
  Linear(m, value, 10, 1).OnUpdate([] { throw std::runtime_error("bad listener"); }).OnComplete([&] {
    completed = true;
  });
  // Two updates make the callback throw twice; the first throw must not keep the tween from
  // reaching its end.
  Advance(m, 1.0f, 2);
  EXPECT_TRUE(completed);
  EXPECT_TRUE(log.Contains("Tween update callback failed: bad listener"));
}

TEST(Tween, AFailingSetterStopsOnlyThatTween) {
  testing_support::LogCapture log;
  TweenManager m;
  float other = 0;
  // Unlike a failing callback, a failing setter ends its tween, because the value can no longer be
  // written.
  auto bad = m.Value(0, 1, 1, [](float) { throw std::runtime_error("setter broke"); });
  // Runs in the same update as the broken one, so its 5 shows that the exception did not cut the
  // update short.
  Linear(m, other, 10, 1);
  Advance(m, 0.5f);
  EXPECT_FALSE(bad.IsActive());
  EXPECT_FLOAT_EQ(other, 5.0f);
  EXPECT_TRUE(log.Contains("A tween failed and was stopped: setter broke"));
}

TEST(Tween, ATweenMadeWhileUpdatingFirstMovesOnTheNextUpdate) {
  TweenManager m;
  float first = 0, second = 0;
  // The second tween is made while the manager is inside its update. It must wait for the next
  // one, or its first step would use time from before it existed.
  Linear(m, first, 1, 0.5f).OnComplete([&] { Linear(m, second, 10, 1); });
  Advance(m, 0.5f);
  EXPECT_FLOAT_EQ(second, 0.0f);
  Advance(m, 0.5f);
  EXPECT_FLOAT_EQ(second, 5.0f);
}

TEST(Tween, HandlesOfFinishedOrEmptyTweensDoNothing) {
  TweenManager m;
  float value = 0;
  auto t = Linear(m, value, 1, 0.25f);
  Advance(m, 0.25f);
  ASSERT_FALSE(t.IsActive());
  t.Pause();
  t.Kill(true);
  t.Complete();
  // The setters of a dead handle still return a handle, so a chain works and changes nothing. The
  // callback would fail the test if it ran.
  t.SetDelay(3).SetEase(Ease::InBack).OnComplete([] { FAIL(); });
  // A handle made without a tween converts to false and answers with a duration of zero.
  tween::Tween empty;
  empty.Kill();
  EXPECT_FALSE(empty);
  EXPECT_EQ(empty.Duration(), 0.0f);
  EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST(Tween, FadeDrivesAnyAlphaHolder) {
  TweenManager m;
  Alpha alpha;
  auto t = m.Fade(alpha, 0, 1).SetEase(Ease::Linear);
  Advance(m, 0.25f);
  EXPECT_FLOAT_EQ(alpha.alpha, 0.75f);
  // Fade makes the holder the tween's target by itself, so a kill through the interface pointer
  // finds it without a SetTarget.
  EXPECT_EQ(m.Kill(static_cast<tween::IAlphaTarget*>(&alpha)), 1);
}

TEST_F(TweenEngineTest, HalfwayAfterHalfASecondOfScaledTimeAndHeldAtTimeScaleZero) {
  float scaled = 0, real = 0;
  tween::To([&] { return scaled; }, [&](float v) { scaled = v; }, 10, 1).SetEase(Ease::Linear);
  tween::To([&] { return real; }, [&](float v) { real = v; }, 10, 1).SetEase(Ease::Linear).SetTimeBase(TimeBase::Real);
  // Thirty frames are half a second here, so a frame of the fixture lasts a sixtieth.
  RunFrames(30);
  EXPECT_NEAR(scaled, 5.0f, 1e-3f);
  EXPECT_NEAR(real, 5.0f, 1e-3f);

  engine().time().timeScale = 0;
  // With the time scale at zero only the tween on real time goes on: a quarter second more takes
  // it from 5 to 7.5.
  RunFrames(15);
  EXPECT_NEAR(scaled, 5.0f, 1e-3f);
  EXPECT_NEAR(real, 7.5f, 1e-3f);

  engine().time().timeScale = 1;
  RunFrames(30);
  EXPECT_NEAR(scaled, 10.0f, 1e-3f);
}

TEST_F(TweenEngineTest, ATweenMadeDuringAFrameFirstMovesInTheNextFrame) {
  struct Starter final : engine::Behaviour {
    float* value = nullptr;
    bool made = false;
    void Update() override {
      if (made) return;
      made = true;
      // A distance of 60 in one second is 1 for each frame, so the expected value counts the
      // frames moved. The pointer is copied into the lambdas, which keeps them independent of the
      // component.
      tween::To([v = value] { return *v; }, [v = value](float x) { *v = x; }, 60, 1).SetEase(Ease::Linear);
    }
  };
  float value = 0;
  GameObject::Create("Starter")->AddComponent<Starter>()->value = &value;
  RunFrames(1);  // its Update makes the tween
  EXPECT_EQ(value, 0.0f);
  RunFrames(1);
  EXPECT_NEAR(value, 1.0f, 1e-4f);
}

TEST_F(TweenEngineTest, TransformTweensMoveScaleAndRotateInWorldOrLocalSpace) {
  GameObject* parent = GameObject::Create("Parent");
  parent->SetLocalPosition({10, 0, 0});
  GameObject* world = GameObject::Create("World", parent);
  GameObject* local = GameObject::Create("Local", parent);
  // The parent stands at x 10, so this object starts there in world space and is at (11, 2, 0)
  // halfway. The local move starts from zero under the same parent and ends at world x 10 + 2 =
  // 12.
  tween::Move(world, {12, 4, 0}, 1).SetEase(Ease::Linear);
  tween::LocalMove(local, {2, 4, 0}, 1).SetEase(Ease::Linear);
  tween::Scale(local, {3, 3, 1}, 1).SetEase(Ease::Linear);
  tween::Rotate(world, 90, 1).SetEase(Ease::Linear);
  backend().SetFrameDelta(0.25);
  RunFrames(2);
  EXPECT_EQ(world->position(), (Vec3{11, 2, 0}));
  EXPECT_EQ(local->localPosition(), (Vec3{1, 2, 0}));
  EXPECT_EQ(local->localScale(), (Vec3{2, 2, 1}));
  EXPECT_FLOAT_EQ(world->rotation(), 45.0f);
  RunFrames(2);
  EXPECT_EQ(world->position(), (Vec3{12, 4, 0}));
  EXPECT_EQ(local->position(), (Vec3{12, 4, 0}));
  // Both the move and the rotation have this object as target, so both must have ended.
  EXPECT_FALSE(tween::IsTweening(world));
}

TEST_F(TweenEngineTest, TweensOnADestroyedObjectStopWithoutWritingOrCallingBack) {
  GameObject* mover = GameObject::Create("Mover");
  GameObject* holder = GameObject::Create("Holder");
  auto* widget = holder->AddComponent<FadingWidget>();
  int linkedWrites = 0;
  int callbacks = 0;
  // Complete and kill share one counter, and a zero at the end rules out both.
  auto move = tween::Move(mover, {5, 5, 0}, 1).OnComplete([&] { ++callbacks; }).OnKill([&] { ++callbacks; });
  auto fade = tween::Fade(*widget, 0, 1);
  // A value tween has no object of its own; the link ties its life to the widget.
  auto linked = tween::Value(0, 1, 1, [&](float) { ++linkedWrites; }).SetLink(widget);
  RunFrames(2);
  // Made between frames, the tweens move in both of them, so there is one write for each frame.
  EXPECT_EQ(widget->writes, 2);
  EXPECT_EQ(linkedWrites, 2);

  engine().Destroy(mover);
  engine().Destroy(holder);
  RunFrames(1);  // destroyed at this frame's end, after the tweens ran
  const int linkedBefore = linkedWrites;
  // Ninety frames are 1.5 seconds, longer than the tweens last. Had one survived, it would have
  // finished and called back by now. The widget is gone, so only the test's own counters are read.
  RunFrames(90);
  EXPECT_EQ(linkedWrites, linkedBefore);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(fade.IsActive());
  EXPECT_FALSE(linked.IsActive());
  EXPECT_EQ(callbacks, 0);
}

TEST_F(TweenEngineTest, KillFindsAFadeThroughAnyPointerToItsTarget) {
  auto* widget = GameObject::Create("Holder")->AddComponent<FadingWidget>();
  tween::Fade(*widget, 0, 1);
  tween::Fade(*widget, 0.5f, 2);
  // The widget has two bases with IAlphaTarget as the second, so a pointer to the widget and one
  // to its alpha part hold different addresses. Both must name the same target.
  EXPECT_TRUE(tween::IsTweening(widget));
  EXPECT_EQ(tween::Kill(widget), 2);
  EXPECT_FALSE(tween::IsTweening(static_cast<tween::IAlphaTarget*>(widget)));
}

TEST_F(TweenEngineTest, TweensLeftByAnEndedEngineNeverRunUnderTheNextOne) {
  // On the heap, so that it can be freed between the two engines. The ten second tween is far from
  // done when its engine ends.
  auto* stale = new float(0);
  int staleWrites = 0;
  tween::To([stale] { return *stale; },
            [stale, &staleWrites](float v) {
              *stale = v;
              ++staleWrites;
            },
            1, 10);
  RunFrames(1);
  ASSERT_EQ(staleWrites, 1);
  // The world those tweens moved goes away with its engine.
  EngineTest::TearDown();
  delete stale;
  // Starts a second engine inside the same test; the framework's own teardown then ends that one.
  EngineTest::SetUp();
  float fresh = 0;
  tween::To([&] { return fresh; }, [&](float v) { fresh = v; }, 1, 1).SetEase(Ease::Linear);
  RunFrames(3);
  EXPECT_EQ(staleWrites, 1);
  EXPECT_GT(fresh, 0.0f);
}

TEST_F(TweenEngineTest, ARoutineCanWaitForATweenToFinish) {
  struct Waiter final : engine::Behaviour {
    tween::Tween tween;
    int64_t resumedAt = -1;
    engine::Routine Wait() {
      // Reads the tween field, so the handle must be stored before the routine is started.
      co_await tween.WaitForCompletion();
      resumedAt = engine::GetTime().frameCount;
    }
  };
  float value = 0;
  auto* waiter = GameObject::Create("Waiter")->AddComponent<Waiter>();
  // Two frames of a quarter second make up the tween's whole half second.
  backend().SetFrameDelta(0.25);
  waiter->tween = tween::To([&] { return value; }, [&](float v) { value = v; }, 1, 0.5f);
  waiter->StartRoutine(waiter->Wait());
  RunFrames(2);  // the tween ends at the end of frame 2
  // The tween is over by now, but the routine goes on only in the frame after.
  EXPECT_EQ(waiter->resumedAt, -1);
  RunFrames(1);
  EXPECT_EQ(waiter->resumedAt, 3);
  EXPECT_FLOAT_EQ(value, 1.0f);
}
