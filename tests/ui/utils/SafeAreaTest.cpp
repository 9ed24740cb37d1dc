/*
 * Checks the usable part of a screen of 1280 by 720, and the panels that set their anchors to it.
 * The screen's safe area, the simulated device name and the list of live panels are all static, so
 * one test could disturb the next; the fixture resets the first two, and panels leave the list
 * when destroyed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "devtools/console/VelkConsoleLogger.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"
#include "ui/SafeArea.h"

using engine::GameObject;

namespace {

class SafeAreaTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine().application().screenWidth = 1280;
    engine().application().screenHeight = 720;
  }
  void TearDown() override {
    // Without a value the safe area is the whole screen again.
    ui::Screen::SetSafeArea(std::nullopt);
    SafeArea::Simulator.clear();
    EngineTest::TearDown();
  }

  static SafeArea* MakePanel(const char* name) {
    GameObject* o = GameObject::Create(name);
    o->AddComponent<ui::RectTransform>();
    return o->AddComponent<SafeArea>();
  }
};

TEST_F(SafeAreaTest, ABannerRaisesTheBottomEdge) {
  const engine::Rect up = SafeArea::GetSafeArea(true);
  EXPECT_EQ(up.x, 0);
  // y counts from the bottom: the banner takes 145, which leaves 720 - 145 = 575 in height.
  EXPECT_EQ(up.y, 145);
  EXPECT_EQ(up.width, 1280);
  EXPECT_EQ(up.height, 575);
  const engine::Rect down = SafeArea::GetSafeArea(false);
  EXPECT_EQ(down.y, 0);
  EXPECT_EQ(down.height, 720);
}

TEST_F(SafeAreaTest, PanelsFitTheSafeAreaWhenItChanges) {
  SafeArea* panel = MakePanel("Panel");
  auto* rect = ui::RectTransform::Of(*panel->gameObject());
  EXPECT_EQ(panel->lastSafeArea().width, 1280);
  ui::Screen::SetSafeArea(engine::Rect{64, 36, 1152, 648});
  RunFrames(100);  // the settling routine refreshes within 1.5 s
  // The anchors are fractions of the screen: 64 / 1280 and 36 / 720 are 0.05, and (64 + 1152) /
  // 1280 and (36 + 648) / 720 are 0.95.
  EXPECT_EQ(rect->anchorMin(), (engine::Vec2{0.05f, 0.05f}));
  EXPECT_EQ(rect->anchorMax(), (engine::Vec2{0.95f, 0.95f}));

  SafeArea::Simulator = "iPhoneX";
  SafeArea::RefreshSafeArea();
  EXPECT_NEAR(rect->anchorMin().x, 0.054187194f, 1e-6f) << "landscape";
  // A simulator name takes the place of the area set above, even if it is unknown: the width is
  // 1280, not 1152.
  SafeArea::Simulator = "unknown phone";
  EXPECT_EQ(SafeArea::GetSafeArea(false).width, 1280) << "the whole screen";
}

TEST_F(SafeAreaTest, ADestroyedPanelLeavesOnlyItsOwnEntry) {
  SafeArea* a = MakePanel("A");
  SafeArea* b = MakePanel("B");
  SafeArea* c = MakePanel("C");
  // The middle panel goes first, so the check shows that the others stay, and stay in order. An
  // entry left behind would be a dangling pointer.
  engine().DestroyImmediate(b->gameObject());
  EXPECT_EQ(SafeArea::safeAreas(), (std::vector<SafeArea*>{a, c}));
  engine().DestroyImmediate(a->gameObject());
  engine().DestroyImmediate(c->gameObject());
  EXPECT_TRUE(SafeArea::safeAreas().empty());
}

TEST_F(SafeAreaTest, PrintSafeAreaWritesTheFiguresToTheConsole) {
  // The console logger is shared, so it is cleared before the exact comparison and again
  // afterwards.
  VelkConsole::Logger().Clear();
  SafeArea::PrintSafeArea();
  EXPECT_EQ(VelkConsole::Logger().Content(),
            "Size: (1280, 720)\nSafe Area: (x:0, y:0, width:1280, height:720)\nCutout Count: 0\n");
  VelkConsole::Logger().Clear();
}

}  // namespace
