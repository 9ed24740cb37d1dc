#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Init.h"
#include "app/ServicesTestFixture.h"
#include "app/StartupScenes.h"
#include "ecs/Contexts.h"
#include "framework/services/StartupEvents.h"
#include "game/island/offline/OfflineTimeExtensions.h"
#include "generated/GameContext.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessBackend.h"
#include "platform/engine/ImageCodec.h"
#include "platform/engine/InputScript.h"
#include "platform/engine/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "screens/SceneTypes.h"
#include "support/EngineFixture.h"

// The game started headless as ./play does, with a fresh data folder, and
// run until the hero stands on the main island.
class IslandGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetConsoleOutput(false);
    dir = testing_support::MakeTempDir("island-game");
    std::filesystem::create_directories(dir / "data");
    PrepareData(dir / "data");
    StartGame();
  }
  void TearDown() override {
    StopGame();
    std::filesystem::remove_all(dir);
  }

  // Stops the game and starts it again over the same data folder, as a
  // player who closes and reopens it.
  void Restart() {
    StopGame();
    StartGame();
  }

  void StartGame() {
    LaunchGame();
    GameContext& game = Contexts::sharedInstance().game();
    for (int i = 0; i < 600 && game.heroEntity() == nullptr; ++i) engine->Frame();
    ASSERT_TRUE(game.hasWorld());
    EXPECT_EQ(game.world().id, "dv_world_main");
    Frames(60);  // the island settles
  }
  // The engine started and "Init" loaded, without waiting for the island.
  void LaunchGame() {
    engine::EngineConfig config;
    config.dataDir = dir / "data";
    config.randomSeed = false;
    config.seed = 3;
    config.clockStart = clockStart;
    engine.reset();  // one engine at a time
    engine = std::make_unique<engine::Engine>(config, std::make_unique<engine::HeadlessBackend>());
    std::string error;
    ASSERT_TRUE(engine->Start(error)) << error;
    // A start in a process that ran the game before, as a reload does it.
    Init::ResetForTests();
    OfflineTimeExtensions::ClearLastDate();
    Contexts::sharedInstance().Reset();
    BeforeInit();
    RegisterStartupScenes(engine->scenes());
    InstallSceneFiles(*engine);
    ASSERT_NE(engine->scenes().Load("Init"), nullptr);
  }
  void StopGame() {
    engine->scenes().DestroyAll();
    engine->Shutdown();
    StartupEvents::InitializationCompleted.Clear();
    testing_support::ServicesTest::Reset();
    Contexts::sharedInstance().Reset();
  }

  // Files a test wants in the data folder before the game starts.
  virtual void PrepareData(const std::filesystem::path& /*dataDir*/) {}
  // What a test changes once the engine runs, before "Init" loads.
  virtual void BeforeInit() {}

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame();
  }
  // Kept beside the test's working folder, to be looked at.
  void Screenshot(const std::string& file) {
    std::string error;
    EXPECT_TRUE(engine->SaveScreenshot(std::filesystem::absolute(file), error)) << error;
  }
  // The screenshot, read back as a player would see it.
  // Another process of this binary (ctest runs each case alone and the binary
  // whole, side by side) may write the same file: read a copy of our own, then
  // put it in place whole.
  engine::RgbaImage ShotImage(const std::string& file) {
    const std::string own = file + "." + std::to_string(::getpid()) + ".png";
    Screenshot(own);
    engine::RgbaImage image;
    std::string error;
    EXPECT_TRUE(engine::DecodeImageFile(std::filesystem::absolute(own).string(), image, error)) << error;
    std::error_code ec;
    std::filesystem::rename(std::filesystem::absolute(own), std::filesystem::absolute(file), ec);
    return image;
  }
  // A tap at the pixel, as a screenshot measures it, in the next frame.
  void Tap(int x, int y) {
    std::vector<engine::ScriptedInput> steps;
    std::string error;
    const int64_t next = engine->time().frameCount + 1;
    ASSERT_TRUE(engine::ParseInputScript(R"([{"frame": )" + std::to_string(next) + R"(, "type": "tap", "x": )" +
                                             std::to_string(x) + R"(, "y": )" + std::to_string(y) + "}]",
                                         engine->application().screenHeight, steps, error))
        << error;
    engine->input().SetScript(std::move(steps));
    Frames(3);
  }

  struct Box {
    float left = 0, top = 0, right = 0, bottom = 0;  // frame pixels, y down
  };
  static Box ScreenRect(engine::GameObject* object) {
    const auto* rect = object != nullptr ? ui::RectTransform::Of(*object) : nullptr;
    ui::Canvas* canvas = object != nullptr ? object->GetComponentInParent<ui::Canvas>(true) : nullptr;
    if (rect == nullptr || canvas == nullptr) return {};
    ui::Vec2 corners[4];
    rect->GetWorldCorners(corners);
    const ui::Affine toScreen = canvas->rootCanvas()->WorldToScreen();
    const ui::Vec2 low = toScreen * corners[0], high = toScreen * corners[2];
    return {low.x, 960 - high.y, high.x, 960 - low.y};
  }
  // A tap at the middle of the object, in the frame's pixels.
  void TapObject(engine::GameObject* object) {
    ASSERT_NE(object, nullptr);
    const Box box = ScreenRect(object);
    ASSERT_GT(box.right, box.left);
    Tap(static_cast<int>((box.left + box.right) / 2), static_cast<int>((box.top + box.bottom) / 2));
  }
  // The store's purchase sheet answered as a player answers it: a tap on its
  // Buy or its Cancel.
  void AnswerStoreSheet(bool buy) {
    engine::GameObject* sheet = engine->Find("store_sheet");
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(sheet->activeInHierarchy()) << "the store's sheet is open";
    TapObject(sheet->Find(buy ? "Box/Buy" : "Box/Cancel"));
  }

  std::filesystem::path dir;
  std::unique_ptr<engine::Engine> engine;
  // Where the wall clock starts at each start (Unix seconds); unset: the
  // headless default.
  std::optional<double> clockStart;
};
