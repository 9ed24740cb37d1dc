#include <gtest/gtest.h>

#include "platform/engine/FrameFit.h"

namespace {

using engine::FrameFit;
using engine::Vec2;
using engine::Vec2Int;

constexpr Vec2Int kFrame{540, 960};

TEST(FrameFit, ScalesTheFrameWholeIntoAnyWindowWithBarsWhereItIsWider) {
  struct Case {
    Vec2Int window;
    float x, y, width, height;
  };
  const Case cases[] = {
      {{540, 960}, 0, 0, 540, 960},      // its own size
      {{427, 760}, 0, 0, 427, 759},      // a 1280x800 display's window, a little narrower
      {{1280, 800}, 415, 0, 450, 800},   // maximised on a landscape screen: bars left and right
      {{540, 1200}, 0, 120, 540, 960},   // taller: bars above and below
      {{1080, 1920}, 0, 0, 1080, 1920},  // twice the size
  };
  for (const Case& c : cases) {
    const FrameFit fit = FrameFit::Of(kFrame, c.window);
    EXPECT_FLOAT_EQ(fit.area.x, c.x) << c.window.x << "x" << c.window.y;
    EXPECT_FLOAT_EQ(fit.area.y, c.y) << c.window.x << "x" << c.window.y;
    EXPECT_FLOAT_EQ(fit.area.width, c.width) << c.window.x << "x" << c.window.y;
    EXPECT_FLOAT_EQ(fit.area.height, c.height) << c.window.x << "x" << c.window.y;
  }
}

TEST(FrameFit, MapsMousePositionsThroughTheSameScale) {
  const FrameFit fit = FrameFit::Of(kFrame, {1280, 800});
  // The frame's corners and middle.
  EXPECT_FLOAT_EQ(fit.ToFrame({415, 0}).x, 0);
  EXPECT_FLOAT_EQ(fit.ToFrame({865, 800}).x, 540);
  EXPECT_FLOAT_EQ(fit.ToFrame({865, 800}).y, 960);
  EXPECT_FLOAT_EQ(fit.ToFrame({640, 400}).x, 270);
  EXPECT_FLOAT_EQ(fit.ToFrame({640, 400}).y, 480);
  // A bar is outside the frame, and a drag into it stops at the frame's edge.
  EXPECT_TRUE(fit.Contains({640, 400}));
  EXPECT_FALSE(fit.Contains({100, 400}));
  EXPECT_FALSE(fit.Contains({900, 400}));
  EXPECT_FLOAT_EQ(fit.ToFrame({100, 400}).x, 0);
  EXPECT_FLOAT_EQ(fit.ToFrame({1200, 400}).x, 540);
}

TEST(FrameFit, AnEmptyWindowLeavesTheFrameUnscaled) {
  const FrameFit fit = FrameFit::Of(kFrame, {0, 0});
  EXPECT_FLOAT_EQ(fit.scale(), 1);
  const Vec2 p = fit.ToFrame({12, 34});
  EXPECT_FLOAT_EQ(p.x, 12);
  EXPECT_FLOAT_EQ(p.y, 34);
}

TEST(FrameFit, OpensTheWindowAsLargeAsTheUsableAreaAllowsButNoLarger) {
  struct Case {
    Vec2Int usable;
    Vec2Int window;
  };
  const Case cases[] = {
      {{1280, 800}, {427, 760}},   // the frame's 960 rows do not fit: scaled down
      {{1920, 1040}, {540, 960}},  // room enough: its own size, never grown
      {{300, 2000}, {300, 533}},   // a narrow display limits the width
      {{0, 0}, {540, 960}},        // no display bounds: the frame's size
  };
  for (const Case& c : cases) {
    const Vec2Int size = engine::WindowSizeFor(kFrame, c.usable, 40);
    EXPECT_EQ(size.x, c.window.x) << c.usable.x << "x" << c.usable.y;
    EXPECT_EQ(size.y, c.window.y) << c.usable.x << "x" << c.usable.y;
  }
}

}  // namespace
