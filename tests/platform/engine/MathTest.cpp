/*
 * Checks vector interpolation and normalization against results worked out by hand, each component
 * within 1e-5. The Slerp table pairs plain quarter turns with inputs whose angle is undefined or
 * whose plane of turning isn't unique.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Math.h"

using engine::Vec3;

namespace {

void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}

}  // namespace

TEST(Slerp, TurnsByTheFractionOfTheAngleAndBlendsTheLength) {
  // h is about 0.7071, both sine and cosine of 45 degrees. Halfway between lengths 2 and 4 the
  // length is 3, so each component is 3 * h, about 2.1213.
  const float h = std::sqrt(0.5f);
  struct Case {
    Vec3 a, b;
    float t;
    Vec3 expected;
  } cases[] = {
      {{1, 0, 0}, {0, 1, 0}, 0.5f, {h, h, 0}},
      {{1, 0, 0}, {0, 1, 0}, 0, {1, 0, 0}},
      {{1, 0, 0}, {0, 1, 0}, 1, {0, 1, 0}},
      {{1, 0, 0}, {0, 1, 0}, 2, {0, 1, 0}},   // clamped
      {{1, 0, 0}, {0, 1, 0}, -1, {1, 0, 0}},  // clamped
      {{2, 0, 0}, {0, 4, 0}, 0.5f, {3 * h, 3 * h, 0}},
      {{0, 0, 0}, {0, 2, 0}, 0.25f, {0, 0.5f, 0}},  // from nothing: a straight line
      {{1, 0, 0}, {3, 0, 0}, 0.5f, {2, 0, 0}},      // parallel
      {{1, 0, 0}, {-1, 0, 0}, 0.5f, {0, 1, 0}},     // opposite: about z, staying in the plane
      {{0, 0, 1}, {0, 0, -1}, 0.5f, {0, -1, 0}},    // opposite along z: about another axis
  };
  for (const Case& c : cases) ExpectNear(engine::Slerp(c.a, c.b, c.t), c.expected);
}

TEST(Slerp, NormalizedLeavesTinyVectorsAtZero) {
  ExpectNear(engine::Normalized({3, 4, 0}), {0.6f, 0.8f, 0});
  // A length of 1e-6 gives zero, not the unit vector (1, 0, 0).
  ExpectNear(engine::Normalized({0.000001f, 0, 0}), {0, 0, 0});
}
