#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Init.h"
#include "app/ServicesTestFixture.h"
#include "app/StartupScenes.h"
#include "core/camera/CameraExtensions.h"
#include "ecs/Contexts.h"
#include "framework/services/StartupEvents.h"
#include "framework/utils/Dbg.h"
#include "game/island/premium_land/PremiumLandScriptFunctions.h"
#include "game/island/premium_sea/DolphinSystem.h"
#include "game/island/premium_sea/PremiumSeaSystems.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/camera/camera.ecs.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/island/premium_land/premium_land.ecs.h"
#include "generated/game/island/premium_sea/premium_sea.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ImageCodec.h"
#include "screens/SceneTypes.h"
#include "ui/registry/UIViews.h"

// The main island of the default content seen whole, as the player finds it
// once the offer island shows and after premium land and sea are bought.
// The pictures stay in the data folder (ISLES_KEEP_PICTURES keeps them).
namespace {

class PremiumIslandPicture : public testing_support::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    Init::ResetForTests();
    Contexts::sharedInstance().Reset();
  }
  void TearDown() override {
    engine().scenes().DestroyAll();
    StartupEvents::InitializationCompleted.Clear();
    ServicesTest::TearDown();
  }
  void EnterMainIsland() {
    RegisterStartupScenes(engine().scenes());
    InstallSceneFiles(engine::Current());
    ASSERT_NE(engine().scenes().Load("Init"), nullptr);
    GameContext& game = Contexts::sharedInstance().game();
    for (int frame = 0; frame < 900 && !(game.hasWorld() && game.mainBoardEntity() != nullptr); ++frame) RunFrames(1);
    ASSERT_TRUE(game.hasWorld());
    RunFrames(30);
  }
  // The camera, held over the board, frames the board, its sea and what
  // stands round it.
  void FrameTheIsland() {
    GameContext& game = Contexts::sharedInstance().game();
    GameEntity* camera = game.cameraEntity();
    ASSERT_NE(camera, nullptr);
    CameraExtensions::LockCamera(game);
    camera->ReplaceOrtographicSize(12.5f);
    const float z = camera->hasPosition() ? camera->position().value.z : 0;
    camera->ReplacePosition(engine::Vec3{0.5f, -0.8f, z});
    RunFrames(40);
    // The egg hunt's start, shown once the level opens it, would cover the island,
    // as the side column's buttons cover its left half.
    UIViews::Popup::CollectEventStarted.Hide();
    if (engine::GameObject* column = engine().Find("SideColumn")) column->SetActive(false);
    RunFrames(30);
  }
  std::filesystem::path Save(const std::string& name, engine::RgbaImage& image) {
    const std::filesystem::path file = PictureDir() / name;
    std::string error;
    EXPECT_TRUE(engine().SaveScreenshot(file, error)) << error;
    EXPECT_TRUE(engine::DecodeImageFile(file.string(), image, error)) << error;
    return file;
  }
  std::filesystem::path PictureDir() {
    const char* keep = std::getenv("ISLES_KEEP_PICTURES");
    std::filesystem::path dir = keep != nullptr ? std::filesystem::path(keep) : dataDir();
    std::filesystem::create_directories(dir);
    return dir;
  }
  // How many pixels of the picture have the colour `rgb`, give or take 8.
  static int Count(const engine::RgbaImage& image, int r, int g, int b) {
    int n = 0;
    for (size_t i = 0; i + 3 < image.pixels.size(); i += 4)
      if (std::abs(image.pixels[i] - r) <= 8 && std::abs(image.pixels[i + 1] - g) <= 8 &&
          std::abs(image.pixels[i + 2] - b) <= 8)
        ++n;
    return n;
  }
};

TEST_F(PremiumIslandPicture, ShowsTheOfferIslandThenTheSpawnersAndTheDolphin) {
  EnterMainIsland();
  MetaContext& meta = Contexts::sharedInstance().meta();
  GameContext& game = Contexts::sharedInstance().game();
  meta.ReplacePlayerLevel(6);  // the offer's level
  RunFrames(5);
  ASSERT_TRUE(game.isPremiumLandIsland());
  FrameTheIsland();
  engine::RgbaImage offer;
  Save("premium-offer.png", offer);
  // The offer island's sand.
  EXPECT_GT(Count(offer, 236, 214, 160), 200);

  UnlockPremiumLandVSF::Enable();
  PremiumSeaSystems::Enable();
  // The hero swims above the board, out of the dolphin's reach; the dolphin
  // comes round to the top lane.
  GameEntity* hero = game.heroEntity();
  ASSERT_NE(hero, nullptr);
  // The top lane runs 2.5 above the board, whose size follows the level.
  const float lane = DolphinSystem::GetRect(game).yMax();
  hero->ReplacePosition(engine::Vec3{1, lane + 2, 0});
  RunFrames(300);
  EXPECT_FALSE(game.isPremiumLandIsland());
  ASSERT_TRUE(game.hasDolphin());
  EXPECT_EQ(game.dolphinEntity()->position().value, (engine::Vec3{1, lane, 0}));
  FrameTheIsland();
  engine::RgbaImage owned;
  Save("premium-owned.png", owned);
  // The spawners' plinth tops (one sits under the egg hunt's cell) and the dolphin's back.
  EXPECT_GT(Count(owned, 170, 170, 180), 3 * 45);
  EXPECT_GT(Count(owned, 70, 110, 170), 100);

  // Stopping beside it opens its popup with the diamonds it holds.
  hero->ReplacePosition(engine::Vec3{1, lane - 0.8f, 0});
  RunFrames(60);
  EXPECT_TRUE(UIPopupShortcutBase::IsActive(UIViews::Popup::DolphinGain.Id()));
  engine::RgbaImage popup;
  Save("premium-dolphin-popup.png", popup);
}

}  // namespace
