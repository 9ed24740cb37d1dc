/*
 * Draws a world-space sorting group together with a black full-screen UI layer and tells from the
 * screenshot's centre pixel which of them is in front. The group's order and enabled state change
 * between frames, and a frame has to run before the next screenshot shows the change.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "UiFixture.h"
#include "platform/engine/Camera.h"
#include "platform/engine/SortingGroup.h"

namespace {

using ui_testing::GameObject;
using ui_testing::UiTest;

class SortingGroups : public UiTest {
 protected:
  // The screenshot's pixel at the screen's centre.
  engine::Color Centre() {
    const auto file = dataDir() / "shot.png";
    std::string error;
    EXPECT_TRUE(engine().SaveScreenshot(file, error)) << error;
    SDL_Surface* image = IMG_Load(file.c_str());
    // In this format the bytes lie in memory as red, green, blue, alpha on any platform, which the
    // indexing below relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
    const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
    // The pitch is a row's length in bytes and may include padding, so rows are stepped by it and
    // not by width times 4.
    const uint8_t* p = pixels + (rgba->h / 2) * rgba->pitch + (rgba->w / 2) * 4;
    const engine::Color colour{p[0], p[1], p[2], p[3]};
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(image);
    return colour;
  }
};

TEST_F(SortingGroups, AWorldGroupSortedAboveTheDarkLayerDrawsOverIt) {
  engine::Camera* camera = engine::Camera::EnsureMain();
  // A camera-mode UI whose full-screen layer darkens the world.
  GameObject* canvasObject = MakeCanvas("Dark");
  auto* canvas = canvasObject->GetComponent<ui::Canvas>();
  canvas->renderMode = ui::RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = camera;
  // Zero size with anchors at opposite corners stretches the layer over the whole canvas.
  ui::RectTransform* dark = MakeRect("Layer", canvasObject, {0, 0});
  dark->SetAnchorMin({0, 0});
  dark->SetAnchorMax({1, 1});
  dark->gameObject()->AddComponent<ui::Image>()->SetColor({0, 0, 0, 255});
  GameObject* hero = GameObject::Create("Hero");
  hero->SetLocalScale({3, 3, 1});
  auto* group = hero->AddComponent<engine::SortingGroup>();
  group->sortingOrder = 10;
  RunFrames(1);
  const engine::Color over = Centre();
  EXPECT_NE(over, (engine::Color{0, 0, 0, 255}));
  group->SetEnabled(false);
  RunFrames(1);
  EXPECT_EQ(Centre(), (engine::Color{0, 0, 0, 255}));
  // Enabled again but now under the canvas's order of 0, so the layer covers the centre.
  group->sortingOrder = -10;
  group->SetEnabled(true);
  RunFrames(1);
  EXPECT_EQ(Centre(), (engine::Color{0, 0, 0, 255}));
}

}  // namespace
