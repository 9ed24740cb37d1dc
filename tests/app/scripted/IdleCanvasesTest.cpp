#include <gtest/gtest.h>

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
// The island still works while the player waits: its workers harvest and what
// they bring in flies to the panel. A flight flies on a root canvas of its own
// layer, above the panels or under the popups, so it builds only that canvas
// while it is in the air; the panels, the popups and what lies over them stay
// built. What this count holds is the rest: the board's plant counter and a
// worker's bar, which do change on screen as the work goes on; more fails here.
constexpr int kIdleFrames = 300;
constexpr int kRebuilt = 5;

class IdleCanvasesTest : public IslandGameTest {
 protected:
  struct Builds {
    int screen = 0;            // the canvases other than the flights'
    int above = 0, under = 0;  // the flight layers' own canvases
    int framesInTheAir = 0;    // frames that began or ended with a flight flying
  };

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
    for (int i = 0; i < frames; ++i) {
      const bool flew = flying->HasFlyingObject();
      engine->Frame();
      if (flew || flying->HasFlyingObject()) ++builds.framesInTheAir;
      for (const ui::Canvas* canvas : ui.rebuiltRoots()) {
        if (canvas == above)
          ++builds.above;
        else if (canvas == under)
          ++builds.under;
        else
          ++builds.screen;
      }
    }
    return builds;
  }
};

TEST_F(IdleCanvasesTest, AnIdleIslandFrameRebuildsNoMoreCanvasesThanItsCount) {
  GameServices::Tutorial()->CompleteFlows({"swipe"});
  Frames(600);  // the board fills and the start's flights land
  const Builds builds = Over(kIdleFrames);
  EXPECT_LE(builds.screen, kRebuilt) << builds.screen << " canvases rebuilt over " << kIdleFrames << " idle frames";
  EXPECT_GT(builds.framesInTheAir, 0) << "the workers' harvests fly while the player waits";
  // Each flight layer's canvas is built only while something flies.
  EXPECT_LE(builds.above, builds.framesInTheAir);
  EXPECT_LE(builds.under, builds.framesInTheAir);
}

}  // namespace
