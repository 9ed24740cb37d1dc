/*
 * Runs the whole "Kit" scene headless and checks it twice over: by what its objects report and by
 * the pixels of a screenshot. RunKit plays a given number of frames, copies the state it needs
 * into a KitRun, saves the picture and shuts the engine down. The test does this for a short and a
 * long run and compares the two pictures, so that moving things show up as differences. Positions
 * are turned into picture coordinates by OnScreen, which lets the same rectangle serve both kinds
 * of check.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "devtools/preview/PreviewTypes.h"
#include "ecs/Contexts.h"
#include "framework/utils/pools/SceneObjectPool.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/HeadlessBackend.h"
#include "platform/engine/ImageCodec.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/SceneTypes.h"
#include "support/EngineFixture.h"
#include "ui/animation/AnimatedToggle.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/previews/ObjectPreview.h"
#include "ui/system/UIManager.h"

using engine::GameObject;

namespace {

// A rectangle in screen pixels, y down as the picture's rows go.
struct PixelRect {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float cx() const { return (x0 + x1) / 2; }
  float cy() const { return (y0 + y1) / 2; }
};

// Takes two opposite corners to the screen, where y runs up, and turns y over for the picture.
// With a height of 600, a rectangle from y 100 to 150 becomes rows 450 to 500. Taking the minimum
// and maximum keeps x0 <= x1 and y0 <= y1 even if the object is mirrored. The object needs a
// RectTransform and a canvas above it, as neither is checked for null.
PixelRect OnScreen(const GameObject& object, int screenHeight) {
  const auto* rect = ui::RectTransform::Of(object);
  ui::Canvas* canvas = object.GetComponentInParent<ui::Canvas>(true);
  ui::Vec2 corners[4];
  rect->GetWorldCorners(corners);
  const ui::Affine toScreen = canvas->rootCanvas()->WorldToScreen();
  const ui::Vec2 low = toScreen * corners[0], high = toScreen * corners[2];
  const float h = static_cast<float>(screenHeight);
  return {std::min(low.x, high.x), h - std::max(low.y, high.y), std::max(low.x, high.x), h - std::min(low.y, high.y)};
}

// What the kit shows after some frames: the picture, and what the scene says
// it drew, read before the engine goes.
struct KitRun {
  engine::RgbaImage image;
  std::vector<PixelRect> coins;
  bool flying = false;
  PixelRect text;
  float textRise = 0;
  std::string barText;
  // Outside the range of a fill, so a bar that was not found cannot pass for an empty one.
  float barFill = -1;
  PixelRect bar;
  float knobX = 0, knobOnX = 0;
  ui::Color switchColour, onColour;
  PixelRect knob, switchBackground;
  std::vector<PixelRect> previews;
  std::vector<bool> previewTextures;
  std::vector<std::string> errors;
};

// Can be called repeatedly in one process: the state that outlives an engine, the object pool and
// the contexts, is reset around each run. Each run needs its own folder, since the screenshot has
// a fixed name in it.
KitRun RunKit(int frames, const std::filesystem::path& dir) {
  KitRun run;
  engine::EngineConfig config;
  std::filesystem::create_directories(dir);
  config.dataDir = dir;
  // Both runs are compared pixel by pixel, so chance should not make them differ.
  config.randomSeed = false;
  // Set up ahead of the engine so that errors logged while starting and loading are caught too.
  testing_support::LogCapture log;
  engine::Engine engine(config, std::make_unique<engine::HeadlessBackend>());
  std::string error;
  EXPECT_TRUE(engine.Start(error)) << error;
  SceneObjectPool::Instance().Reset();
  InstallSceneFiles(engine);
  RegisterPreviewTypes(engine::TypeRegistry::Global());
  EXPECT_NE(engine.scenes().Load("Kit"), nullptr);
  engine.Run(frames);

  // From here to the screenshot the engine must stay up: everything is read from live objects and
  // copied by value.
  const int height = engine.application().screenHeight;
  if (FlyingObjectModule* module = UIManager::GetModule<FlyingObjectModule>()) {
    run.flying = module->HasFlyingObject();
    // The list can be null, which leaves run.coins empty; the check on the long run relies on
    // that.
    if (const auto* coins = module->GetFlyingObjectsWithTarget("HUD/gold"))
      for (const auto& coin : *coins)
        if (coin->gameObject) run.coins.push_back(OnScreen(*coin->gameObject, height));
    if (const auto* texts = module->GetFlyingObjectsWithId("Prefabs/UI/FlyingObjects/DefaultFlyingText"))
      for (const auto& text : *texts)
        if (text->gameObject) {
          // If several texts are in flight, the last one in the list is kept.
          run.text = OnScreen(*text->gameObject, height);
          run.textRise = text->gameObject->localPosition().y - text->StartCanvasPosition.y;
        }
  }
  if (GameObject* bar = engine.Find("Bar")) {
    run.bar = OnScreen(*bar, height);
    run.barText = bar->GetComponentInChildren<ui::Text>()->text();
    run.barFill = bar->Find("Fill")->GetComponent<ui::Image>()->fillAmount();
  }
  if (GameObject* toggleObject = engine.Find("Switch")) {
    auto* toggle = toggleObject->GetComponent<AnimatedToggle>();
    run.knobX = toggle->toggleImage->anchoredPosition().x;
    run.knobOnX = toggle->KnobTarget(true);
    run.switchColour = toggle->backgroundImage->color();
    run.onColour = toggle->onColor;
    run.knob = OnScreen(*toggle->toggleImage->gameObject(), height);
    run.switchBackground = OnScreen(*toggle->backgroundImage->gameObject(), height);
  }
  for (const char* name : {"ImagePreview", "TemplatePreview"})
    if (GameObject* preview = engine.Find(name)) {
      run.previews.push_back(OnScreen(*preview, height));
      // Only the fact that a texture exists is kept, as the pointer would be of no use after the
      // shutdown.
      run.previewTextures.push_back(preview->GetComponent<ObjectPreview>()->Texture() != nullptr);
    }
  for (const auto& line : log.lines())
    if (line.severity == engine::LogSeverity::Error) run.errors.push_back(line.text);

  // The picture is saved while the engine runs, but decoded from the file after it has gone.
  const auto file = dir / "k.png";
  EXPECT_TRUE(engine.SaveScreenshot(file, error)) << error;
  engine.Shutdown();
  SceneObjectPool::Instance().Reset();
  Contexts::sharedInstance().Reset();
  EXPECT_TRUE(engine::DecodeImageFile(file.string(), run.image, error)) << error;
  return run;
}

// Rows follow one another with four bytes a pixel: in a picture 100 wide, (3, 2) starts at byte (2
// * 100 + 3) * 4 = 812. Coordinates are cut to whole pixels and not checked, so callers must stay
// inside the picture.
ui::Color Pixel(const engine::RgbaImage& image, float x, float y) {
  const int px = static_cast<int>(x), py = static_cast<int>(y);
  const size_t at = (static_cast<size_t>(py) * static_cast<size_t>(image.width) + static_cast<size_t>(px)) * 4;
  return {image.pixels[at], image.pixels[at + 1], image.pixels[at + 2], image.pixels[at + 3]};
}

// Sums the differences of red, green and blue and ignores alpha. White against (245, 250, 255)
// gives 10 + 5 + 0 = 15.
int Distance(ui::Color a, ui::Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

// Pixels of the rectangle that differ from the other picture's.
int Changed(const engine::RgbaImage& a, const engine::RgbaImage& b, const PixelRect& r) {
  int changed = 0;
  // The rectangle is clipped to picture a, since a flying object may reach over the edge; picture
  // b must be at least as large. The right and bottom edges are left out, and a difference of 30
  // or less does not count.
  for (int y = std::max(0, static_cast<int>(r.y0)); y < std::min(a.height, static_cast<int>(r.y1)); ++y)
    for (int x = std::max(0, static_cast<int>(r.x0)); x < std::min(a.width, static_cast<int>(r.x1)); ++x)
      if (Distance(Pixel(a, static_cast<float>(x), static_cast<float>(y)),
                   Pixel(b, static_cast<float>(x), static_cast<float>(y))) > 30)
        ++changed;
  return changed;
}

TEST(KitScene, ShowsTheKitsMovingPartsAndTheirPictureAfterASecond) {
  const auto dir = testing_support::MakeTempDir("kit-scene");
  // The coins leave for their counter once the bar is laid out, so a little after a second.
  const KitRun run = RunKit(75, dir / "second");
  // The same scene with the coins and the flying text gone, which serves as the picture behind
  // them.
  const KitRun later = RunKit(240, dir / "later");
  // The message is only evaluated when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(run.errors.empty()) << run.errors.front();
  const engine::RgbaImage& image = run.image;
  // Stops here if there is no picture, before pixels are read from it.
  ASSERT_GT(image.width, 0);
  const float cx = static_cast<float>(image.width) / 2, cy = static_cast<float>(image.height) / 2;

  // Coins on their way (the first have landed), one well away from the
  // centre, drawn.
  ASSERT_FALSE(run.coins.empty());
  bool farOut = false;
  for (const PixelRect& coin : run.coins) {
    if (std::hypot(coin.cx() - cx, coin.cy() - cy) >= 100) farOut = true;
    EXPECT_GT(Changed(image, later.image, coin), 0) << "a coin at " << coin.cx() << ", " << coin.cy();
  }
  EXPECT_TRUE(farOut);

  // "+3" above where it started, and its ink in the picture.
  EXPECT_GT(run.textRise, 50);
  EXPECT_GT(Changed(image, later.image, run.text), 10);

  // The bar half full with its text; filled left of the middle, not right.
  EXPECT_EQ(run.barText, "10/20");
  EXPECT_FLOAT_EQ(run.barFill, 0.5f);
  // The samples lie at 15% and 85% of the width, clear of the fill's edge at half and of the text
  // around it. On a bar from x 100 to 300 they fall at 130 and 270.
  const float barQuarter = run.bar.x0 + (run.bar.x1 - run.bar.x0) * 0.15f;
  const float barThreeQuarters = run.bar.x0 + (run.bar.x1 - run.bar.x0) * 0.85f;
  const ui::Color filled = Pixel(image, barQuarter, run.bar.cy());
  const ui::Color empty = Pixel(image, barThreeQuarters, run.bar.cy());
  EXPECT_GT(Distance(filled, empty), 60);
  EXPECT_GT(filled.b, empty.b) << "the fill is blue";
  int ink = 0;
  // Walks one row through the middle fifth of the bar, where the text sits, and counts pixels with
  // strong red, which the blue fill lacks.
  for (float x = run.bar.x0 + (run.bar.x1 - run.bar.x0) * 0.4f; x < run.bar.x0 + (run.bar.x1 - run.bar.x0) * 0.6f; ++x)
    if (Pixel(image, x, run.bar.cy()).r > 200) ++ink;
  EXPECT_GT(ink, 2) << "the text is written";

  // The switch: knob at the right, background in the on colour.
  EXPECT_FLOAT_EQ(run.knobX, run.knobOnX);
  EXPECT_EQ(run.switchColour, run.onColour);
  EXPECT_GT(run.knob.cx(), run.switchBackground.cx());
  // Eight pixels in from the left edge, the side the knob has moved away from, so the background
  // itself is sampled.
  EXPECT_LT(Distance(Pixel(image, run.switchBackground.x0 + 8, run.switchBackground.cy()), run.onColour), 30);
  EXPECT_GT(Pixel(image, run.knob.cx(), run.knob.cy()).r, 240) << "a white knob";

  // Both previews show a picture on the kit's background.
  ASSERT_EQ(run.previews.size(), 2u);
  // A pixel near the bottom left corner stands for the background.
  const ui::Color background = Pixel(image, 5, image.height - 5.0f);
  for (size_t i = 0; i < run.previews.size(); ++i) {
    EXPECT_TRUE(run.previewTextures[i]) << i;
    int drawn = 0;
    const PixelRect& r = run.previews[i];
    // Samples every fourth pixel, two in from the edges. A preview of 100 x 100 gives 24 x 24 =
    // 576 samples, of which more than 20 must stand out.
    for (float y = r.y0 + 2; y < r.y1 - 2; y += 4)
      for (float x = r.x0 + 2; x < r.x1 - 2; x += 4)
        if (Distance(Pixel(image, x, y), background) > 40) ++drawn;
    EXPECT_GT(drawn, 20) << i;
  }

  // Four seconds on, every coin has arrived and gone.
  EXPECT_TRUE(later.coins.empty());
  EXPECT_FALSE(later.flying);
  EXPECT_TRUE(later.errors.empty()) << later.errors.front();
  std::filesystem::remove_all(dir);
}

}  // namespace
