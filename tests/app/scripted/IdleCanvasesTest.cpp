#include <gtest/gtest.h>

#include <vector>

#include "IslandGameFixture.h"
#include "framework/services/GameServices.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/system/UIManager.h"

namespace {

// A frame where nothing on screen changes should build no canvas again. The
// swipe hint's hand moves every frame until the player has swiped, so the
// island is idle only past that lesson, as a player's usually is.
//
// The island still works while the player waits: its workers harvest, the
// board's plant counter ticks over, and what the workers bring in flies to the
// panel. A flight flies on a root canvas of its own layer, above the panels or
// under the popups, so it builds only that canvas while it is in the air; a
// counter no layout reads is drawn from its text and builds nothing. What is
// left is a worker's bar appearing over it: something new on the screen, so
// the frame is not idle; more fails here.
constexpr int kIdleFrames = 300;
constexpr int kAppearances = 3;

class IdleCanvasesTest : public IslandGameTest {
 protected:
  struct Builds {
    int screen = 0;            // the canvases other than the flights'
    int above = 0, under = 0;  // the flight layers' own canvases
    int framesInTheAir = 0;    // frames that began or ended with a flight flying
    int idle = 0;              // screen canvases built while what they draw stayed as it was
  };

  // Where each graphic of the screen's canvases is drawn, in order.
  struct Drawn {
    const void* graphic;
    ui::Affine toScreen;
    ui::Rect rect, clip;
    float alpha;
    bool drawn, clipped;
    bool operator==(const Drawn&) const = default;
  };
  static std::vector<Drawn> Screen(const ui::UiSystem& ui, const ui::Canvas* above, const ui::Canvas* under) {
    std::vector<Drawn> out;
    for (const ui::DrawItem& item : ui.drawList()) {
      ui::Canvas* canvas = item.canvas.get();
      const ui::Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
      if (root == above || root == under) continue;
      out.push_back({item.graphic.get(), item.toScreen, item.rect, item.clip, item.alpha, item.drawn, item.clipped});
    }
    return out;
  }

  Builds Over(int frames) {
    ui::UiSystem& ui = ui::UiSystem::Of(*engine);
    auto* flying = UIManager::GetModule<FlyingObjectModule>();
    const auto canvasOf = [&](const char* layer) -> const ui::Canvas* {
      engine::GameObject* o = flying->GetLayerTransform(layer);
      return o ? o->GetComponent<ui::Canvas>() : nullptr;
    };
    const ui::Canvas* above = canvasOf("Default");
    const ui::Canvas* under = canvasOf("UnderPopups");
    EXPECT_TRUE(above && above->isRootCanvas() && under && under->isRootCanvas())
        << "both flight layers fly on root canvases of their own";
    Builds builds;
    std::vector<Drawn> before = Screen(ui, above, under);
    for (int i = 0; i < frames; ++i) {
      const bool flew = flying->HasFlyingObject();
      engine->Frame();
      if (flew || flying->HasFlyingObject()) ++builds.framesInTheAir;
      std::vector<Drawn> now = Screen(ui, above, under);
      for (const ui::Canvas* canvas : ui.rebuiltRoots()) {
        if (canvas == above) {
          ++builds.above;
        } else if (canvas == under) {
          ++builds.under;
        } else {
          ++builds.screen;
          if (now == before) ++builds.idle;
        }
      }
      before.swap(now);
    }
    return builds;
  }
};

TEST_F(IdleCanvasesTest, AnIdleIslandFrameBuildsNoCanvasAndAWorkingOneOnlyWhatAppears) {
  GameServices::Tutorial()->CompleteFlows({"swipe"});
  Frames(600);  // the board fills and the start's flights land
  const Builds builds = Over(kIdleFrames);
  EXPECT_EQ(builds.idle, 0) << builds.idle << " canvases built on frames where what they draw did not change";
  EXPECT_LE(builds.screen, kAppearances) << builds.screen << " canvases built over " << kIdleFrames << " frames";
  EXPECT_GT(builds.framesInTheAir, 0) << "the workers' harvests fly while the player waits";
  // Each flight layer's canvas is built only while something flies.
  EXPECT_LE(builds.above, builds.framesInTheAir);
  EXPECT_LE(builds.under, builds.framesInTheAir);
}

}  // namespace
