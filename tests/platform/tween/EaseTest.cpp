/*
 * Checks the easing curves by value: exact ends, known points between them, the effect of
 * overshoot, amplitude and period, and the names. The curves are called directly with ease, time
 * and parameters, so no manager or clock is involved. Loops over the eases cast the integers from
 * 0 up to kEaseCount, which works while the enum values run without gaps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/tween/Ease.h"

using tween::Ease;
using tween::EaseParams;
using tween::Evaluate;

namespace {

Ease EaseAt(int i) { return static_cast<Ease>(i); }

}  // namespace

TEST(Ease, EveryEaseIsExactlyZeroAtZeroAndOneAtOne) {
  // The ends are compared without tolerance, so a curve whose formula lands at 0.9999 fails here.
  // They must hold for every parameter set, including an amplitude of 0.5.
  const EaseParams variants[] = {{}, {2.0f, 2.0f, 0.6f}, {0.5f, 0.5f, 0.3f}};
  for (int i = 0; i < tween::kEaseCount; ++i)
    for (const EaseParams& p : variants) {
      SCOPED_TRACE(tween::ToString(EaseAt(i)));
      EXPECT_EQ(Evaluate(EaseAt(i), 0.0f, p), 0.0f);
      EXPECT_EQ(Evaluate(EaseAt(i), 1.0f, p), 1.0f);
      // Outside the range the ends hold.
      EXPECT_EQ(Evaluate(EaseAt(i), -0.5f, p), 0.0f);
      EXPECT_EQ(Evaluate(EaseAt(i), 1.5f, p), 1.0f);
    }
}

TEST(Ease, KnownMidValues) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // The in-out curves squeeze an in curve into the first half: InOutQuad at 0.25 is InQuad at 0.5
  // halved, 0.125. InBounce at 0.5 is 1 minus OutBounce, 1 - 0.765625 = 0.234375. For OutElastic
  // the sine comes to 0.5, so the value is 1 + 0.03125 * 0.5 = 1.015625.
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.25f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.5f, 0.5f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InSine, 0.5f, 1.0f - std::cos(0.25f * 3.14159265f)},
      {Ease::OutSine, 0.5f, std::sin(0.25f * 3.14159265f)},
      {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InOutExpo, 0.5f, 0.5f},
      {Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
      {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
      {Ease::InOutCirc, 0.5f, 0.5f},
      // t²((s + 1)t − s) with the default overshoot 1.70158.
      {Ease::InBack, 0.5f, 0.25f * (2.70158f * 0.5f - 1.70158f)},
      {Ease::OutBack, 0.5f, 1.0f - 0.25f * (2.70158f * 0.5f - 1.70158f)},
      {Ease::InOutBack, 0.5f, 0.5f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::InOutBounce, 0.5f, 0.5f},
      {Ease::OutElastic, 0.5f, 1.0f + std::exp2(-5.0f) * std::sin((0.5f - 0.075f) * 2 * 3.14159265f / 0.3f)},
      {Ease::InOutElastic, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(tween::ToString(c.ease)) + " at " + std::to_string(c.t));
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f);
  }
}

TEST(Ease, BackOvershootDefaultsTo170158AndCanBeSet) {
  EXPECT_FLOAT_EQ(tween::kDefaultOvershoot, 1.70158f);
  EXPECT_FLOAT_EQ(Evaluate(Ease::InBack, 0.5f), Evaluate(Ease::InBack, 0.5f, EaseParams{1.70158f, 1, 0}));
  // By the back formula in the table above, OutBack at 0.7 is about 1.08 for the default and 1.288
  // for an overshoot of 5, so both pass 1.
  const float overshoot5 = Evaluate(Ease::OutBack, 0.7f, EaseParams{5, 1, 0});
  const float overshootDefault = Evaluate(Ease::OutBack, 0.7f);
  EXPECT_GT(overshoot5, overshootDefault);
  EXPECT_GT(overshootDefault, 1.0f);
  // An overshoot of 0 is a plain cubic.
  EXPECT_NEAR(Evaluate(Ease::InBack, 0.5f, EaseParams{0, 1, 0}), 0.125f, 1e-6f);
}

TEST(Ease, ElasticAmplitudeAndPeriodShapeTheSwing) {
  // Highest value among 999 samples between the ends, so a result above 1 means the curve swings
  // past its target.
  auto peak = [](const EaseParams& p) {
    float best = 0;
    for (int i = 1; i < 1000; ++i) best = std::max(best, Evaluate(Ease::OutElastic, static_cast<float>(i) / 1000, p));
    return best;
  };
  const float amplitude1 = peak({tween::kDefaultOvershoot, 1, 0.6f});
  const float amplitude2 = peak({tween::kDefaultOvershoot, 2, 0.6f});
  EXPECT_GT(amplitude1, 1.0f);
  EXPECT_GT(amplitude2, amplitude1);
  // Amplitudes below 1 count as 1.
  EXPECT_FLOAT_EQ(Evaluate(Ease::OutElastic, 0.3f, {1, 0.2f, 0.6f}), Evaluate(Ease::OutElastic, 0.3f, {1, 1, 0.6f}));
  // A longer period swings fewer times: the first crossing of 1 comes later.
  auto firstCrossing = [](float period) {
    for (int i = 1; i < 1000; ++i)
      if (Evaluate(Ease::OutElastic, static_cast<float>(i) / 1000, {1, 1, period}) >= 1) return i;
    // 1000 stands for a curve that stays below 1 at every sample.
    return 1000;
  };
  EXPECT_GT(firstCrossing(0.6f), firstCrossing(0.3f));
}

TEST(Ease, NamesRoundTrip) {
  for (int i = 0; i < tween::kEaseCount; ++i) {
    Ease parsed = Ease::Linear;
    ASSERT_TRUE(tween::ParseEase(tween::ToString(EaseAt(i)), parsed));
    EXPECT_EQ(parsed, EaseAt(i));
  }
  // A failed parse must leave the output alone; starting from OutBack makes a reset to Linear
  // visible.
  Ease untouched = Ease::OutBack;
  EXPECT_FALSE(tween::ParseEase("OutWobble", untouched));
  EXPECT_EQ(untouched, Ease::OutBack);
}
