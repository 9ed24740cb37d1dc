/*
 * Checks the colour a gradient gives for a point in a rectangle, at its edges and corners, outside
 * it and in the middle.
 */
#include <gtest/gtest.h>

#include "platform/ui/Graphic.h"

namespace {

using ui::Color;
using ui::Gradient;
using ui::GradientDirection;

TEST(Gradient, BlendsAlongItsDirectionOrBetweenItsFourCorners) {
  // One gradient serves all cases and only its direction changes; the two plain directions use the
  // first two colours alone.
  Gradient gradient;
  gradient.color1 = Color{200, 0, 0, 255};
  gradient.color2 = Color{0, 200, 0, 255};
  gradient.color3 = Color{0, 0, 200, 255};
  gradient.color4 = Color{200, 200, 200, 255};
  const engine::Rect bounds{0, 0, 100, 50};
  struct Case {
    GradientDirection direction;
    engine::Vec2 at;
    Color expected;
  };
  // The y axis points up, so y 50 is the top edge. The point (200, -10) lies beyond the right and
  // the lower edge and is pulled back to (100, 0), which has the fourth colour.
  for (const Case& c : {
           Case{GradientDirection::Vertical, {10, 0}, {200, 0, 0, 255}},        // bottom: the first colour
           Case{GradientDirection::Vertical, {10, 50}, {0, 200, 0, 255}},       // top: the second
           Case{GradientDirection::Horizontal, {100, 10}, {0, 200, 0, 255}},    // right: the second
           Case{GradientDirection::Corners, {0, 50}, {200, 0, 0, 255}},         // top left
           Case{GradientDirection::Corners, {100, 50}, {0, 200, 0, 255}},       // top right
           Case{GradientDirection::Corners, {0, 0}, {0, 0, 200, 255}},          // bottom left
           Case{GradientDirection::Corners, {100, 0}, {200, 200, 200, 255}},    // bottom right
           Case{GradientDirection::Corners, {200, -10}, {200, 200, 200, 255}},  // outside: clamped
       }) {
    gradient.direction = c.direction;
    const Color got = gradient.At(c.at, bounds);
    EXPECT_EQ(got, c.expected) << static_cast<int>(c.direction) << " at " << c.at.x << ", " << c.at.y;
  }
  // The middle of the four corners is their average.
  gradient.direction = GradientDirection::Corners;
  // Each channel is 200 in two of the four colours and 0 in the others, so 400 / 4 = 100, with 1
  // allowed for rounding.
  const Color middle = gradient.At({50, 25}, bounds);
  EXPECT_NEAR(middle.r, 100, 1);
  EXPECT_NEAR(middle.g, 100, 1);
  EXPECT_NEAR(middle.b, 100, 1);
}

}  // namespace
