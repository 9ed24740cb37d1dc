#include <gtest/gtest.h>

#include "IslandGameFixture.h"
#include "framework/services/GameServices.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "platform/ui/UiSystem.h"

namespace {

// A frame where nothing on screen changes should build no canvas again. The
// swipe hint's hand moves every frame until the player has swiped, so the
// island is idle only past that lesson, as a player's usually is.
//
// The island still works while the player waits: its workers harvest, the
// board's plant counter and a worker's bar move, and what they bring in flies
// to the panel, each of which builds the screen's canvas again, frame by frame
// for a flight. Those are the rebuilds this count holds (a hidden element's
// changes already build nothing); more fails here. Lower it as they get cheaper.
constexpr int kIdleFrames = 300;
constexpr int kRebuilt = 42;

class IdleCanvasesTest : public IslandGameTest {
 protected:
  int RebuiltOver(int frames) {
    ui::UiSystem& ui = ui::UiSystem::Of(*engine);
    int rebuilt = 0;
    for (int i = 0; i < frames; ++i) {
      engine->Frame();
      rebuilt += ui.rebuiltCanvases();
    }
    return rebuilt;
  }
};

TEST_F(IdleCanvasesTest, AnIdleIslandFrameRebuildsNoMoreCanvasesThanItsCount) {
  GameServices::Tutorial()->CompleteFlows({"swipe"});
  Frames(600);  // the board fills and the start's flights land
  const int rebuilt = RebuiltOver(kIdleFrames);
  EXPECT_LE(rebuilt, kRebuilt) << rebuilt << " canvases rebuilt over " << kIdleFrames << " idle frames";
}

}  // namespace
