/*
 * Checks the easing functions against worked values, mostly through the one entry point that
 * chooses by type and partly by calling a function directly. The rest pins the edges: types
 * outside the enumeration, both ends of every type, and the order of the Bezier points.
 */
#include <gtest/gtest.h>

#include "ui/transitions/Easing.h"

namespace {

using Type = Easing::EaseType;

TEST(Easing, EasesMatchTheirCases) {
  struct Case {
    Type type;
    float from, to, t, expected;
  };
  // Lerp from 4 to 8 at 0.75 is 4 + 4 * 0.75 = 7, and a time outside 0 to 1 is held at the nearer
  // end. ExpoIn at 0.5 is 1024 / 32 = 32.
  const Case cases[] = {
      {Type::Lerp, 4, 8, 0.75f, 7},      {Type::Lerp, 4, 8, 3, 8},          {Type::Lerp, 10, 20, 0.25f, 12.5f},
      {Type::Lerp, 10, 20, -1, 10},      {Type::Lerp, 10, 20, 2, 20},       {Type::QuadOutIn, 0, 10, 0.25f, 3.75f},
      {Type::QuadInOut, 0, 10, 0.5f, 5}, {Type::QuadIn, 0, 10, 0.5f, 2.5f}, {Type::QuadOut, 0, 10, 0.5f, 7.5f},
      {Type::CubicIn, 0, 8, 0.5f, 1},    {Type::SineIn, 0, 1, 1, 1},        {Type::BounceOut, 0, 1, 1, 1},
      {Type::ExpoIn, 0, 1024, 0.5f, 32}, {Type::CircIn, 0, 1, 1, 1},        {Type::ElasticOut, 3, 5, 0, 3},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Easing::Ease(c.type, c.from, c.to, c.t), c.expected, 1e-5f) << ToString(c.type) << " at " << c.t;
  EXPECT_FLOAT_EQ(Easing::QuadOutIn(0, 10, 0.25f), 3.75f);
  EXPECT_NEAR(Easing::BackIn(0, 1, 0.2f), -0.0465f, 1e-4f);
  EXPECT_GT(Easing::ElasticOut(0, 1, 0.2f), 1.0f) << "overshoots its end";
}

TEST(Easing, ATypeOutsideTheEnumerationGivesZero) {
  // Valid types run from 0 to 40, so 41 and -1 are the nearest misses. The result is 0, not the
  // start value 4.
  EXPECT_EQ(Easing::Ease(static_cast<Type>(41), 4, 8, 0.5f), 0);
  EXPECT_EQ(Easing::Ease(static_cast<Type>(-1), 4, 8, 0.5f), 0);
}

TEST(Easing, EveryTypeStartsAtFromAndEndsAtTo) {
  for (int value = 0; value <= 40; ++value) {
    const auto type = static_cast<Type>(value);
    EXPECT_FLOAT_EQ(Easing::Ease(type, 2, 6, 0), 2) << ToString(type);
    EXPECT_FLOAT_EQ(Easing::Ease(type, 2, 6, 1), 6) << ToString(type);
  }
}

TEST(Easing, BezierTakesItsEndPointFirst) {
  const engine::Vec2 a{4, 0}, b{2, 2}, c{0, 0};
  // Half way, the weights are 0.25, 0.5 and 0.25: x is 1 + 1 + 0 = 2 and y is 0 + 1 + 0 = 1.
  EXPECT_EQ(Easing::Bezier(0.5f, a, b, c), (engine::Vec2{2, 1}));
  EXPECT_EQ(Easing::Bezier(0, a, b, c), c);
  EXPECT_EQ(Easing::Bezier(1, a, b, c), a);
  EXPECT_EQ(Easing::Bezier(1.5f, a, b, c), a);
}

}  // namespace
