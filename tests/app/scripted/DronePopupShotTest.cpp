#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/Init.h"
#include "app/ServicesTestFixture.h"
#include "app/StartupScenes.h"
#include "ecs/Contexts.h"
#include "framework/services/StartupEvents.h"
#include "game/SceneTypes.h"
#include "generated/GameContext.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/HeadlessBackend.h"
#include "platform/engine/ImageCodec.h"
#include "platform/engine/Log.h"
#include "screens/popups/DronePopup.h"
#include "support/EngineFixture.h"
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

TEST(DronePopupShot, ThePopupDrawsOverTheMainIsland) {
  engine::Log::SetConsoleOutput(false);
  const auto dir = testing_support::MakeTempDir("drone-shot");
  engine::EngineConfig config;
  config.dataDir = dir / "data";
  std::filesystem::create_directories(config.dataDir);
  config.randomSeed = false;
  config.seed = 3;
  auto engine = std::make_unique<engine::Engine>(config, std::make_unique<engine::HeadlessBackend>());
  std::string error;
  ASSERT_TRUE(engine->Start(error)) << error;
  Init::ResetForTests();
  Contexts::sharedInstance().Reset();
  RegisterStartupScenes(engine->scenes());
  InstallSceneFiles(*engine);
  ASSERT_NE(engine->scenes().Load("Init"), nullptr);
  GameContext& game = Contexts::sharedInstance().game();
  for (int i = 0; i < 600 && game.heroEntity() == nullptr; ++i) engine->Frame();
  ASSERT_TRUE(game.hasWorld());
  EXPECT_EQ(game.world().id, "dv_world_main");
  for (int i = 0; i < 60; ++i) engine->Frame();  // the island settles

  UIViews::Popup::Drone.Show();
  for (int i = 0; i < 40; ++i) engine->Frame();
  auto* control = UIManager::GetModule<UIControlModule>();
  ASSERT_NE(control, nullptr);
  auto* popup = dynamic_cast<DronePopup*>(control->popupLayer->Find("drone_popup"));
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(control->popupLayer->IsActive("drone_popup"));
  EXPECT_EQ(popup->Duration(), "5min");

  // Kept beside the test's working folder, to be looked at.
  const std::filesystem::path shot = std::filesystem::absolute("drone_popup_over_island.png");
  ASSERT_TRUE(engine->SaveScreenshot(shot, error)) << error;
  engine::RgbaImage image;
  ASSERT_TRUE(engine::DecodeImageFile(shot.string(), image, error)) << error;
  ASSERT_EQ(image.width, 540);
  ASSERT_EQ(image.height, 960);
  // The popup's light box in the middle; beside it the island's grass, dimmed.
  EXPECT_GT(Brightness(image, 90, 600), 600);
  const size_t grass = (600u * static_cast<size_t>(image.width) + 510u) * 4;
  EXPECT_GT(image.pixels[grass + 1], image.pixels[grass]);
  EXPECT_GT(image.pixels[grass + 1], image.pixels[grass + 2]);
  EXPECT_LT(Brightness(image, 510, 600), 300);

  engine->scenes().DestroyAll();
  engine->Shutdown();
  StartupEvents::InitializationCompleted.Clear();
  testing_support::ServicesTest::Reset();
  Contexts::sharedInstance().Reset();
  std::filesystem::remove_all(dir);
}

}  // namespace
