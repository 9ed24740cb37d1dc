#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/scripted/IslandGameFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ImageCodec.h"
#include "screens/world/DronePopup.h"
#include "ui/popups/UIPopupLayer.h"
#include "ui/registry/UIViews.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"

// The game started headless as ./play does, the drone popup opened over the
// main island, and its picture read back.
namespace {

int Brightness(const engine::RgbaImage& image, int x, int y) {
  const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
  return image.pixels[at] + image.pixels[at + 1] + image.pixels[at + 2];
}

class DronePopupShot : public IslandGameTest {};

TEST_F(DronePopupShot, ThePopupDrawsOverTheMainIsland) {
  UIViews::Popup::Drone.Show();
  Frames(40);
  auto* control = UIManager::GetModule<UIControlModule>();
  ASSERT_NE(control, nullptr);
  auto* popup = dynamic_cast<DronePopup*>(control->popupLayer->Find("drone_popup"));
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(control->popupLayer->IsActive("drone_popup"));
  EXPECT_EQ(popup->Duration(), "5min");

  Screenshot("drone_popup_over_island.png");
  const std::filesystem::path shot = std::filesystem::absolute("drone_popup_over_island.png");
  std::string error;
  engine::RgbaImage image;
  ASSERT_TRUE(engine::DecodeImageFile(shot.string(), image, error)) << error;
  ASSERT_EQ(image.width, 540);
  ASSERT_EQ(image.height, 960);
  // The popup's light box in the middle; beside it the island's grass, dimmed.
  EXPECT_GT(Brightness(image, 90, 600), 600);
  const size_t grass = (400u * static_cast<size_t>(image.width) + 510u) * 4;
  EXPECT_GT(image.pixels[grass + 1], image.pixels[grass]);
  EXPECT_GT(image.pixels[grass + 1], image.pixels[grass + 2]);
  EXPECT_LT(Brightness(image, 510, 400), 300);
}

}  // namespace
