#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Init.h"
#include "app/ServicesTestFixture.h"
#include "app/StartupScenes.h"
#include "ecs/Contexts.h"
#include "framework/services/StartupEvents.h"
#include "game/SceneTypes.h"
#include "game/core/unlocks/MetaFeatureUnlockExtensions.h"
#include "game/core/unlocks/MetaFeatures.h"
#include "game/island/sea_crates/CreateSeaCrateWorldBuildingSystem.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/game/core/views/views.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ImageCodec.h"
#include "platform/entities/Group.h"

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

  // ISLES_SHOTS names a folder to keep the picture in.
  const char* keep = std::getenv("ISLES_SHOTS");
  const std::filesystem::path file =
      (keep != nullptr ? std::filesystem::path(keep) : dataDir()) / "sea_crates_main_island.png";
  std::string error;
  ASSERT_TRUE(engine().SaveScreenshot(file, error)) << error;
  engine::RgbaImage image;
  ASSERT_TRUE(engine::DecodeImageFile(file.string(), image, error)) << error;
  EXPECT_GT(image.width, 0);
}

}  // namespace
