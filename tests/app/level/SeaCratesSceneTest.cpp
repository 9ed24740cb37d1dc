#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Init.h"
#include "app/ServicesTestFixture.h"
#include "app/StartupScenes.h"
#include "core/unlocks/MetaFeatureUnlockExtensions.h"
#include "core/unlocks/MetaFeatures.h"
#include "ecs/Contexts.h"
#include "framework/services/StartupEvents.h"
#include "game/island/sea_crates/CreateSeaCrateWorldBuildingSystem.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/island/board/board.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ImageCodec.h"
#include "platform/entities/Group.h"
#include "screens/SceneTypes.h"

namespace {

// The game started as a new player would, then "SeaCrate" unlocked on the
// main island: the tower stands by the board and the first crates float.
class SeaCratesScene : public testing_support::ServicesTest {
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
  GameContext& game() { return Contexts::sharedInstance().game(); }
};

TEST_F(SeaCratesScene, TheTowerAndTheCratesDrawOnTheMainIsland) {
  RegisterStartupScenes(engine().scenes());
  InstallSceneFiles(engine::Current());
  ASSERT_NE(engine().scenes().Load("Init"), nullptr);
  for (int i = 0; i < 600 && (game().heroEntity() == nullptr || !game().hasWorld()); ++i) RunFrames(1);
  ASSERT_NE(game().heroEntity(), nullptr);
  ASSERT_EQ(game().world().id, "dv_world_main");

  MetaFeatureUnlockExtensions::UnlockMetaFeature(Contexts::sharedInstance().meta(), MetaFeatures::SEA_CRATE.ID());
  RunFrames(90);
  GameEntity* tower = ContextsExtensions::GetEntityWithUniqueId(game(), CreateSeaCrateWorldBuildingSystem::kUniqueId);
  ASSERT_NE(tower, nullptr);
  EXPECT_TRUE(tower->hasView());
  std::vector<GameEntity*> crates;
  game().GetGroup(GameMatcher::SeaCrate()).GetEntities(crates);
  EXPECT_EQ(crates.size(), 3u) << "three crates' worth of time ahead, three at most";
  for (GameEntity* crate : crates) EXPECT_TRUE(crate->hasView());
  // Where they float is random; for the picture they float in a row in the
  // sea just above the board, in the camera's sight.
  GameEntity* board = game().mainBoardEntity();
  ASSERT_NE(board, nullptr);
  const engine::Vec3 top = board->position().value + engine::Vec3{0, board->board().size.y + 1.1f, 0};
  for (size_t i = 0; i < crates.size(); ++i)
    crates[i]->ReplacePosition(top + engine::Vec3{-2.2f + 1.6f * static_cast<float>(i), 0, 0});
  RunFrames(30);

  // ISLES_SHOTS names a folder to keep the picture in.
  const char* keep = std::getenv("ISLES_SHOTS");
  const std::filesystem::path file =
      (keep != nullptr ? std::filesystem::path(keep) : dataDir()) / "sea_crates_main_island.png";
  std::string error;
  ASSERT_TRUE(engine().SaveScreenshot(file, error)) << error;
  engine::RgbaImage image;
  ASSERT_TRUE(engine::DecodeImageFile(file.string(), image, error)) << error;
  // The crates' planks, in the picture.
  int planks = 0;
  for (size_t i = 0; i + 3 < image.pixels.size(); i += 4)
    if (image.pixels[i] == 176 && image.pixels[i + 1] == 122 && image.pixels[i + 2] == 60) ++planks;
  EXPECT_GT(planks, 3 * 100);
}

}  // namespace
