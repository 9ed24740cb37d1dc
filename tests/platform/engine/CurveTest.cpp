/*
 * Checks curve evaluation between keys, beyond both ends and for empty or single-key curves, then
 * the JSON form and its error messages. Expected values are worked out by hand from the
 * interpolation in use, straight or Hermite. A key lists its time, value, arriving tangent,
 * leaving tangent and interpolation, in that order. Keys may arrive in any order, since the curve
 * sorts them before it evaluates.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "platform/engine/Curve.h"

using engine::Curve;
using engine::CurveWrapMode;
using engine::KeyInterpolation;

TEST(Curve, LinearKeysInterpolateStraightAndHoldTheirEnds) {
  const Curve c = Curve::Linear(0, 0, 2, 10);
  struct Case {
    float t, expected;
  };
  // Times -1 and 7 lie outside the keys and hold the end values. Inside, 0.5 is a quarter of the
  // way from 0 to 10, which gives 2.5.
  for (const Case& k : {Case{-1, 0}, Case{0, 0}, Case{0.5f, 2.5f}, Case{1, 5}, Case{2, 10}, Case{7, 10}})
    EXPECT_FLOAT_EQ(c.Evaluate(k.t), k.expected) << "at " << k.t;
  EXPECT_FLOAT_EQ(c.length(), 2.0f);
}

TEST(Curve, SmoothKeysFollowTheirTangents) {
  // Flat ends: the Hermite segment is smoothstep.
  const Curve ease = Curve::EaseInOut(0, 0, 1, 1);
  EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
  // Smoothstep is 3t^2 - 2t^3, so t 0.25 gives 0.1875 - 0.03125 = 0.15625.
  EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 3 * 0.0625f - 2 * 0.015625f);
  // Tangents equal to the slope give a straight line.
  const Curve slope({{0, 0, 2, 2, KeyInterpolation::Smooth}, {1, 2, 2, 2, KeyInterpolation::Smooth}});
  EXPECT_FLOAT_EQ(slope.Evaluate(0.3f), 0.6f);
  // A steep leaving tangent overshoots the next key's value on the way.
  const Curve overshoot({{0, 0, 0, 8, KeyInterpolation::Smooth}, {1, 1, 0, 0, KeyInterpolation::Smooth}});
  // Halfway, the leaving tangent adds 0.125 * 8 = 1 and the end value adds 0.5, so the curve
  // stands at 1.5.
  EXPECT_GT(overshoot.Evaluate(0.5f), 1.0f);
}

TEST(Curve, WrapModesClampOrLoop) {
  Curve c = Curve::Linear(1, 0, 3, 4);
  c.SetWrapMode(CurveWrapMode::Loop);
  struct Case {
    float t, expected;
  };
  // The keys span 1 to 3, so times wrap by 2: 3.5 becomes 1.5 with value 1, 0.5 becomes 2.5 with
  // value 3, and -1 falls on the first key.
  for (const Case& k : {Case{2, 2}, Case{3.5f, 1}, Case{6, 2}, Case{0.5f, 3}, Case{-1, 0}})
    EXPECT_FLOAT_EQ(c.Evaluate(k.t), k.expected) << "at " << k.t;
  // Only the side after the last key changes; time 0.5 lies before the first key and still loops.
  c.SetPostWrapMode(CurveWrapMode::Clamp);
  EXPECT_FLOAT_EQ(c.Evaluate(6), 4.0f);
  EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 3.0f);
}

TEST(Curve, EmptyAndSingleKeyCurves) {
  EXPECT_EQ(Curve().Evaluate(3), 0.0f);
  EXPECT_EQ(Curve().length(), 0.0f);
  Curve one;
  one.AddKey({0.4f, 7});
  EXPECT_EQ(one.Evaluate(-5), 7.0f);
  EXPECT_EQ(one.Evaluate(5), 7.0f);
  // The length is the time of the last key, not the distance between first and last, so one key at
  // 0.4 gives 0.4.
  EXPECT_FLOAT_EQ(one.length(), 0.4f);
}

TEST(Curve, KeysStayInTimeOrder) {
  Curve c({{2, 20, 0, 0, KeyInterpolation::Linear}, {0, 0, 0, 0, KeyInterpolation::Linear}});
  c.AddKey({1, 5, 0, 0, KeyInterpolation::Linear});
  ASSERT_EQ(c.keys().size(), 3u);
  EXPECT_EQ(c.keys()[1].time, 1.0f);
  // Midway between 5 at time 1 and 20 at time 2 is 12.5, which comes out only if the added key was
  // sorted into the middle.
  EXPECT_FLOAT_EQ(c.Evaluate(1.5f), 12.5f);
  EXPECT_FLOAT_EQ(c.length(), 2.0f);
}

TEST(Curve, ReadsItsJsonForm) {
  const Curve c = Curve::FromJson(nlohmann::json::parse(R"({
    "postWrap": "loop",
    "keys": [{"time": 1, "value": 10, "mode": "linear"}, {"time": 0, "value": 0, "mode": "linear"}, {"time": 2, "value": 0}]
  })"));
  EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 5.0f);
  EXPECT_FLOAT_EQ(c.Evaluate(2.5f), 5.0f);  // loops after the end
  // The smooth middle key gets the slope between its neighbours: 0.
  EXPECT_FLOAT_EQ(c.keys()[1].outTangent, 0.0f);
  // A bare array of keys is accepted too, and a key with only "in" uses that tangent for leaving
  // as well.
  const Curve bare = Curve::FromJson(nlohmann::json::parse(R"([{"time": 0, "value": 1, "in": 3}])"));
  EXPECT_EQ(bare.keys()[0].outTangent, 3.0f);
}

TEST(Curve, MalformedJsonSaysWhatIsWrong) {
  struct Case {
    const char* json;
    const char* message;
  };
  // Each text is well-formed JSON, so the parser accepts it and the error has to come from
  // FromJson. Messages are matched as fragments.
  const Case cases[] = {
      {R"({"nokeys": []})", "a curve needs \"keys\""},
      {R"({"keys": 3})", "keys must be an array"},
      {R"([{"time": 0}])", "key 0 needs \"time\" and \"value\""},
      {R"([{"time": 0, "value": 0}, {"time": "late", "value": 1}])", "key 1: \"time\" must be a number"},
      {R"([{"time": 0, "value": 0, "mode": "bouncy"}])", "\"mode\" must be \"linear\" or \"smooth\""},
      {R"({"keys": [], "preWrap": "mirror"})", "\"preWrap\" must be \"clamp\" or \"loop\""},
  };
  for (const Case& c : cases) {
    try {
      Curve::FromJson(nlohmann::json::parse(c.json));
      // Reached only when nothing was thrown; without it a row that is wrongly accepted would pass
      // silently.
      ADD_FAILURE() << "no error for " << c.json;
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}
