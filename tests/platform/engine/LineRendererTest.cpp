/*
 * Draws a line between two world points and samples screenshot pixels on it, beside it and past
 * its end. The object's own position plays no part, and a frame is run before each shot so that
 * the changes are drawn.
 */
#include <gtest/gtest.h>

#include "Screenshots.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LineRenderer.h"
#include "support/EngineFixture.h"

namespace {

using engine::Color;

class LineRendererTest : public testing_support::EngineTest {
 protected:
  engine::RgbaImage Shot() { return testing_support::Shot(engine(), dataDir()); }
  static Color At(const engine::RgbaImage& image, int x, int y) { return testing_support::PixelAt(image, x, y); }
};

TEST_F(LineRendererTest, DrawsBetweenItsTwoWorldPointsHeadlessToo) {
  engine::GameObject* o = engine::GameObject::Create("Line");
  o->SetPosition({3, 3, 0});  // the points are in the world, wherever the object is
  auto* line = o->AddComponent<engine::LineRenderer>();
  line->startWidth = line->endWidth = 0.5f;
  line->startColor = line->endColor = Color{0, 255, 0, 255};
  line->SetPosition(0, {0, 2, 0});
  // Four units long and half a unit wide, centred in the view: one unit up is still on the line,
  // one unit sideways or three units up is off it.
  line->SetPosition(1, {0, -2, 0});
  line->SetPosition(2, {9, 9, 0});  // past the two points: ignored
  EXPECT_EQ(line->positionCount(), 2);
  EXPECT_EQ(line->GetPosition(1), (engine::Vec3{0, -2, 0}));
  // Reading past the two points gives a zero vector, just as writing there is ignored.
  EXPECT_EQ(line->GetPosition(5), (engine::Vec3{}));
  RunFrames(1);

  engine::RgbaImage image = Shot();
  const int pixelsPerUnit = image.height / 10;  // the view is 10 units high
  const int cx = image.width / 2, cy = image.height / 2;
  EXPECT_EQ(At(image, cx, cy), (Color{0, 255, 0, 255})) << "on the line";
  EXPECT_EQ(At(image, cx, cy - pixelsPerUnit), (Color{0, 255, 0, 255}));
  EXPECT_NE(At(image, cx + pixelsPerUnit, cy), (Color{0, 255, 0, 255})) << "beside it";
  EXPECT_NE(At(image, cx, cy - 3 * pixelsPerUnit), (Color{0, 255, 0, 255})) << "past its end";

  line->SetEnabled(false);
  RunFrames(1);
  image = Shot();
  EXPECT_NE(At(image, cx, cy), (Color{0, 255, 0, 255})) << "a disabled line draws nothing";
}

}  // namespace
