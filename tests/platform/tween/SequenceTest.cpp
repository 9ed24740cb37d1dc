/*
 * Checks how a sequence lays its tweens, intervals and callbacks on one timeline and plays them
 * when the manager is updated. A sequence is built first and then stepped; from its start, or once
 * it is nested in another, it takes no more parts. Placed tweens read their start value when the
 * timeline reaches them, so the tests change values and step time by hand. Refused changes are
 * found through the captured log and an unchanged duration.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tween/TweenManager.h"
#include "support/EngineFixture.h"

using tween::Ease;
using tween::LoopType;
using tween::TweenManager;

namespace {

void AdvanceSequence(TweenManager& m, float seconds, int steps = 1) {
  for (int i = 0; i < steps; ++i) m.Update(seconds / static_cast<float>(steps), seconds / static_cast<float>(steps));
}

// Getter and setter hold a reference to value, so the float must live as long as the tween can
// run. Linear easing makes the expected values simple fractions of the time.
tween::Tween LinearInSequence(TweenManager& m, float& value, float to, float duration) {
  return m.To([&value] { return value; }, [&value](float v) { value = v; }, to, duration).SetEase(Ease::Linear);
}

}  // namespace

TEST(Sequence, AppendJoinInsertAndIntervalsLayOutOneTimeline) {
  TweenManager m;
  float a = 0, b = 0, c = 0, d = 0;
  auto seq = m.NewSequence();
  seq.Append(LinearInSequence(m, a, 10, 1))          // 0..1
      .Join(LinearInSequence(m, b, 10, 2))           // 0..2
      .AppendInterval(0.5f)                          // the timeline now ends at 2.5
      .Append(LinearInSequence(m, c, 10, 1))         // 2.5..3.5
      .Insert(0.5f, LinearInSequence(m, d, 10, 1));  // 0.5..1.5
  EXPECT_FLOAT_EQ(seq.Duration(), 3.5f);
  EXPECT_EQ(m.activeCount(), 1u);  // the placed tweens belong to the sequence

  struct Step {
    float advance;
    float a, b, c, d;
  };
  // Each row advances from the last, so the times checked are 0.5, 1, 1.5, 2, 3 and 3.5. At 1.0, b
  // is halfway through its 2 seconds and d halfway through 0.5..1.5, so both read 5.
  const Step steps[] = {
      {0.5f, 5, 2.5f, 0, 0}, {0.5f, 10, 5, 0, 5},   {0.5f, 10, 7.5f, 0, 10},
      {0.5f, 10, 10, 0, 10}, {1.0f, 10, 10, 5, 10}, {0.5f, 10, 10, 10, 10},
  };
  float at = 0;
  for (const Step& s : steps) {
    AdvanceSequence(m, s.advance);
    at += s.advance;
    SCOPED_TRACE("at " + std::to_string(at));
    EXPECT_FLOAT_EQ(a, s.a);
    EXPECT_FLOAT_EQ(b, s.b);
    EXPECT_FLOAT_EQ(c, s.c);
    EXPECT_FLOAT_EQ(d, s.d);
  }
  EXPECT_FALSE(seq.IsActive());
}

TEST(Sequence, APlacedTweenTakesItsStartValueWhenTheSequenceReachesIt) {
  TweenManager m;
  float value = 0;
  auto seq = m.NewSequence();
  seq.AppendInterval(1).Append(LinearInSequence(m, value, 10, 1));
  AdvanceSequence(m, 0.5f);
  // Changed at 0.5, before the tween starts at 1. At 1.5 it is halfway from 6 to 10, which is 8; a
  // start value read while building would give 5.
  value = 6;
  AdvanceSequence(m, 1.0f);
  EXPECT_FLOAT_EQ(value, 8.0f);
}

TEST(Sequence, CallbacksRunOnceAtTheirTimes) {
  TweenManager m;
  float value = 0;
  std::vector<std::string> calls;
  auto seq = m.NewSequence();
  seq.AppendCallback([&] { calls.push_back("at 0"); })
      .Append(LinearInSequence(m, value, 1, 1).OnComplete([&] { calls.push_back("tween done"); }))
      .AppendCallback([&] { calls.push_back("at 1"); })
      .InsertCallback(0.5f, [&] { calls.push_back("at 0.5"); })
      .OnComplete([&] { calls.push_back("sequence done"); });
  AdvanceSequence(m, 0.25f);
  EXPECT_EQ(calls, (std::vector<std::string>{"at 0"}));
  // Four steps of 0.25 reach 1.25. Callbacks run by timeline position, so the one inserted last at
  // 0.5 comes before the tween's end; at 1 the order is the tween's completion, the callback, then
  // the sequence's completion.
  AdvanceSequence(m, 1.0f, 4);
  EXPECT_EQ(calls, (std::vector<std::string>{"at 0", "at 0.5", "tween done", "at 1", "sequence done"}));
}

TEST(Sequence, AKilledSequenceCompletesOnlyWhenKilledWithCompletion) {
  struct Case {
    bool withCompletion;
    bool completes;
    float value;
  };
  // Killed at 0.25, the value stays at 2.5; with completion it jumps to 10 and the callback at the
  // end still runs. OnKill runs either way.
  for (const Case& c : {Case{false, false, 2.5f}, Case{true, true, 10.0f}}) {
    SCOPED_TRACE(c.withCompletion ? "with completion" : "without");
    TweenManager m;
    float value = 0;
    bool completed = false, killed = false, callbackAtEnd = false;
    auto seq = m.NewSequence();
    seq.Append(LinearInSequence(m, value, 10, 1))
        .AppendCallback([&] { callbackAtEnd = true; })
        .OnComplete([&] { completed = true; })
        .OnKill([&] { killed = true; });
    AdvanceSequence(m, 0.25f);
    seq.Kill(c.withCompletion);
    AdvanceSequence(m, 1.0f);
    EXPECT_EQ(completed, c.completes);
    EXPECT_EQ(callbackAtEnd, c.completes);
    EXPECT_TRUE(killed);
    EXPECT_FLOAT_EQ(value, c.value);
    EXPECT_FALSE(seq.IsActive());
  }
}

TEST(Sequence, KillingATargetInsideASequenceStopsOnlyThatTween) {
  TweenManager m;
  int target = 0;
  float mine = 0, other = 0;
  auto seq = m.NewSequence();
  seq.Append(LinearInSequence(m, mine, 10, 1).SetTarget(&target)).Join(LinearInSequence(m, other, 10, 1));
  AdvanceSequence(m, 0.5f);
  // Kill by target reaches inside the sequence: mine stops at 5, its value at 0.5, while other
  // goes on to 10.
  m.Kill(&target);
  AdvanceSequence(m, 0.5f);
  EXPECT_FLOAT_EQ(mine, 5.0f);
  EXPECT_FLOAT_EQ(other, 10.0f);
}

TEST(Sequence, CannotBeChangedOnceStartedNorHoldItselfOrAStartedTween) {
  testing_support::LogCapture log;
  TweenManager m;
  float a = 0, b = 0;
  auto seq = m.NewSequence();
  seq.AppendInterval(1);
  seq.Append(seq);
  EXPECT_TRUE(log.Contains("A sequence cannot hold itself"));

  auto running = LinearInSequence(m, a, 1, 1);
  AdvanceSequence(m, 0.25f);  // starts both
  auto other = m.NewSequence();
  other.Append(running);
  EXPECT_TRUE(log.Contains("takes only a tween that has not started"));
  EXPECT_TRUE(running.IsActive());

  log.Clear();
  seq.Append(LinearInSequence(m, b, 1, 1));
  EXPECT_TRUE(log.Contains("A sequence cannot take a tween once it has started"));
  EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
}

TEST(Sequence, ANestedSequenceCannotBeBuiltAnyFurther) {
  testing_support::LogCapture log;
  TweenManager m;
  float a = 0;
  auto inner = m.NewSequence();
  auto outer = m.NewSequence();
  outer.Append(inner);
  // Inner already sits inside outer, so this append is refused; taking it would make the two hold
  // each other.
  inner.Append(outer);
  EXPECT_TRUE(log.Contains("once it sits inside another sequence"));
  inner.Append(LinearInSequence(m, a, 1, 1));
  EXPECT_FLOAT_EQ(inner.Duration(), 0.0f);
  EXPECT_FLOAT_EQ(outer.Duration(), 0.0f);
}

TEST(Sequence, NestedSequencesPlayOnTheOuterTimeline) {
  TweenManager m;
  float a = 0, b = 0;
  auto inner = m.NewSequence();
  inner.AppendInterval(0.5f).Append(LinearInSequence(m, a, 10, 1));
  auto outer = m.NewSequence();
  // Inner lasts 1.5 and starts at 1, so its tween runs from 1.5 to 2.5 on the outer timeline and
  // is halfway at 2.
  outer.Append(LinearInSequence(m, b, 10, 1)).Append(inner);
  EXPECT_FLOAT_EQ(outer.Duration(), 2.5f);
  AdvanceSequence(m, 2.0f, 4);
  EXPECT_FLOAT_EQ(b, 10.0f);
  EXPECT_FLOAT_EQ(a, 5.0f);
}

TEST(Sequence, RestartLoopsReplayCallbacksAndYoyoPlaysBackwards) {
  {
    TweenManager m;
    float value = 0;
    int hits = 0;
    auto seq = m.NewSequence();
    seq.Append(LinearInSequence(m, value, 10, 1)).InsertCallback(0.5f, [&] { ++hits; }).SetLoops(3, LoopType::Restart);
    // Two full passes and a quarter of the third: the callback fell due at 0.5 and 1.5, and is
    // next due at 2.5.
    AdvanceSequence(m, 2.25f, 9);
    EXPECT_EQ(hits, 2);
    EXPECT_FLOAT_EQ(value, 2.5f);
    AdvanceSequence(m, 1.0f, 4);
    EXPECT_EQ(hits, 3);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_FALSE(seq.IsActive());
  }
  {
    TweenManager m;
    float value = 0;
    auto seq = m.NewSequence();
    seq.Append(LinearInSequence(m, value, 10, 1)).SetLoops(2, LoopType::Yoyo);
    // The second pass runs from 10 back to 0, so a quarter into it the value is 7.5.
    AdvanceSequence(m, 1.25f, 5);
    EXPECT_FLOAT_EQ(value, 7.5f);
    AdvanceSequence(m, 0.75f, 3);
    EXPECT_FLOAT_EQ(value, 0.0f);
  }
}

TEST(Sequence, DelayAndPauseApplyToTheWholeSequence) {
  TweenManager m;
  float value = 0;
  auto seq = m.NewSequence();
  seq.Append(LinearInSequence(m, value, 10, 1)).SetDelay(0.5f);
  AdvanceSequence(m, 0.5f);
  EXPECT_EQ(value, 0.0f);
  AdvanceSequence(m, 0.25f);
  EXPECT_FLOAT_EQ(value, 2.5f);
  seq.Pause();
  AdvanceSequence(m, 1.0f);
  EXPECT_FLOAT_EQ(value, 2.5f);
  seq.Play();
  AdvanceSequence(m, 0.25f);
  EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST(Sequence, AnEndlessTweenPlaysOnceInside) {
  testing_support::LogCapture log;
  TweenManager m;
  float value = 0;
  auto seq = m.NewSequence();
  // An endless loop would give the sequence no end, so one pass counts and the duration is 1.
  seq.Append(LinearInSequence(m, value, 10, 1).SetLoops(-1));
  EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
  EXPECT_TRUE(log.Contains("plays once inside a sequence"));
}
