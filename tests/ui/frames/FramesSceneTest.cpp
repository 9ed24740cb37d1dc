#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/CoreTypes.h"
#include "devtools/preview/UIFramesPreview.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineTypes.h"
#include "platform/engine/HeadlessBackend.h"
#include "platform/engine/ImageCodec.h"
#include "platform/engine/InputScript.h"
#include "platform/engine/SceneFormat.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/UiTypes.h"
#include "support/EngineFixture.h"
#include "ui/UITypes.h"
#include "ui/frames/PreviewEngine.h"

namespace {

// Runs the Frames scene headless for `frames` frames, as
// ./play --headless --scene Frames --frames N [--input] --screenshot does,
// and reads the picture back.
engine::RgbaImage RunFrames(int frames, const std::string& input, const std::filesystem::path& dir) {
  const std::unique_ptr<engine::Engine> started = testing_support::StartPreviewEngine(dir, input);
  engine::Engine& engine = *started;
  std::string error;
  EXPECT_NE(engine.scenes().Load("Frames"), nullptr);
  engine.Run(frames);
  const auto file = dir / "f.png";
  EXPECT_TRUE(engine.SaveScreenshot(file, error)) << error;
  engine.Shutdown();
  engine::RgbaImage image;
  EXPECT_TRUE(engine::DecodeImageFile(file.string(), image, error)) << error;
  return image;
}

int Brightness(const engine::RgbaImage& image, int x, int y) {
  const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
  return image.pixels[at] + image.pixels[at + 1] + image.pixels[at + 2];
}

TEST(FramesScene, ThePopupDimsBothPanelsUntilATapOnTheBackgroundClosesIt) {
  const auto dir = testing_support::MakeTempDir("frames-scene");
  const engine::RgbaImage shown = RunFrames(40, "", dir / "shown");
  const engine::RgbaImage closed =
      RunFrames(80, R"([{"frame": 45, "type": "tap", "x": 270, "y": 740}])", dir / "closed");
  ASSERT_EQ(shown.width, 540);
  ASSERT_EQ(closed.height, 960);
  // A pixel of each panel beside the popup, away from the texts.
  for (const int y : {90, 930}) {
    const int dimmed = Brightness(shown, 60, y);
    const int bright = Brightness(closed, 60, y);
    EXPECT_GT(bright, 0);
    EXPECT_LE(dimmed * 100, bright * 45) << "y " << y;
  }
  // The popup's box is in front of the dimming, and its title is drawn.
  EXPECT_GT(Brightness(shown, 100, 560), 600);
  int titleInk = 0;
  for (int x = 150; x < 390; ++x)
    if (Brightness(shown, x, 356) < 300) ++titleInk;
  EXPECT_GT(titleInk, 10);
  // Closed: no popup box where it was.
  EXPECT_LT(Brightness(closed, 100, 560), 200);
}

}  // namespace
