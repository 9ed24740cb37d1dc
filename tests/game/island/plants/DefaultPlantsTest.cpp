/*
 * Checks the island data and templates as they ship: that the plant kinds are complete, that board
 * limits rise with each level, and that a first board really fills and ripens. SetUp registers the
 * script functions before it loads the data that calls them. The second test then runs the
 * spawning, setup, growing and view systems together, frame by frame, until the plants are ready.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/config/ConfigManager.h"
#include "core/rewards/RewardScriptFunctions.h"
#include "core/views/ViewServiceWithPool.h"
#include "core/views/ViewSystem.h"
#include "ecs/Feature.h"
#include "framework/script/PrintVelkScriptFunction.h"
#include "framework/script/VelkScript.h"
#include "framework/utils/pools/SceneObjectPool.h"
#include "game/island/board/BoardExtensions.h"
#include "game/island/board/InitializeBoardObjectSystem.h"
#include "game/island/plants/BoardTileBaseView.h"
#include "game/island/plants/ProducePlantSystem.h"
#include "game/island/plants/SpawnPlantSystem.h"
#include "game/island/premium_land/PremiumLandScriptFunctions.h"
#include "game/world/workers/WorkerChestVSF.h"
#include "generated/ConfigEntity.h"
#include "generated/GameMatcher.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneFormat.h"
#include "platform/entities/Group.h"
#include "tests/game/island/IslandFixture.h"

namespace {

// The shipped plant kinds and board rows, with the shipped templates.
class DefaultPlants : public island_test::IslandTest {
 protected:
  void SetUp() override {
    IslandTest::SetUp();
    format = island_test::InstallTemplates(engine());
    // Scripts in the data call these functions by name, so all of them are registered before the
    // file is loaded.
    VelkScript::AddFunction<PrintVelkScriptFunction>("Print");
    VelkScript::AddFunction<WorkerChestVSF>("WorkerChest");  // a level's reward
    // The premium spawners' currencies and the premium crates' contents.
    VelkScript::AddFunction<ValueVSF>("V");
    VelkScript::AddFunction<RandomBlueprintVelkScriptFunction>("RandomBlueprint");
    VelkScript::AddFunction<AddCurrencyVelkScriptFunction>("AddCurrency");
    // Both tests rest on this data, so a failed load is reported here and not as a string of
    // missing kinds.
    ASSERT_TRUE(ConfigManager::LoadJsonFile("Data/Island").has_value());
  }
  void TearDown() override {
    // The systems are stopped while the contexts they watch still exist. For a test that adds none
    // this does nothing.
    systems.TearDown();
    systems.DeactivateReactiveSystems();
    IslandTest::TearDown();
  }

  std::shared_ptr<engine::SceneFormat> format;
  SceneObjectPool pool;
  ViewServiceWithPool views{&pool};
  Feature systems;
};

TEST_F(DefaultPlants, FiveKindsOrMoreAreTaggedMainWithRaspberriesFirst) {
  const char* kinds[] = {"pa_raspberry", "pa_cabbage", "pa_plum", "pa_pineapple", "pa_mango", "pa_chili"};
  for (const char* id : kinds) {
    ConfigEntity* kind = ConfigManager::GetConfig(id);
    ASSERT_NE(kind, nullptr) << id;
    EXPECT_TRUE(kind->hasPlantConfig()) << id;
    EXPECT_TRUE(TagExtensions::HasTag(*kind, "main")) << id;
    EXPECT_FALSE(kind->info().name.empty()) << id;
    EXPECT_FALSE(kind->info().image.empty()) << id;
    // A search with rfind from position 0 can match only at the very start, so this tests the
    // prefix.
    EXPECT_EQ(kind->prefab().path.rfind("Prefabs/Plants/", 0), 0u) << id;
  }
  const BoardConfigComponent& rows = ConfigManager::GetConfig("dv_board_main")->boardConfig();
  // Levels count from 1 and not from 0.
  const BoardLevelData first = BoardExtensions::GetBoardLevelData(rows, 1);
  EXPECT_EQ(first.size, (engine::Vec2{2.5f, 2}));
  EXPECT_EQ(first.limit, 12);
  // Starts at 2 because each level is compared with the one below it. Two equal limits would fail
  // too, since a new level must bring more room.
  for (int level = 2; level <= static_cast<int>(rows.levels.size()); ++level)
    EXPECT_GT(BoardExtensions::GetBoardLevelData(rows, level).limit,
              BoardExtensions::GetBoardLevelData(rows, level - 1).limit);
}

TEST_F(DefaultPlants, AFirstBoardOfRaspberriesFillsAtOnceAndRipensWithinTwoSeconds) {
  // A world whose script spawns a single kind, so every plant on the board can be checked against
  // the same id and picture.
  ConfigManager::LoadJsonData(R"json({"raspberry_world": {"WorldConfig":
                                       {"spawnPlantFuncScript": "#TestPlant(\"id\":\"pa_raspberry\")"}}})json");
  // The player's record of the kind, as a plant at level 1. It is separate from the kind's config,
  // which the data file has already loaded.
  MetaEntity* raspberry = meta().CreateEntity();
  raspberry->AddUniqueId("pa_raspberry");
  raspberry->isPlant(true);
  raspberry->AddLevel(1);
  game().ReplaceWorld("raspberry_world");
  SetStat(HeroStatTypes::SPAWN_TIME, 2);
  // Time for 9999 plants at 2 s each is already saved up, far more than the board holds. The
  // board's limit thus decides how many appear, and none has to wait for its turn.
  game().SetSpawnPlantTimer(9999 * 2.0f);
  systems.Add(std::make_unique<SpawnPlantSystem>(contexts, nullptr, nullptr));
  systems.Add(std::make_unique<InitializeBoardObjectSystem>(contexts));
  systems.Add(std::make_unique<ProducePlantSystem>(contexts));
  systems.Add(std::make_unique<ViewSystem>(contexts, &views));
  systems.Initialize();
  // The 120 frames are the two seconds of the test's name, at 60 frames a second.
  for (int frame = 0; frame < 120; ++frame) {
    // The engine moves on first, so the systems work with the time of the new frame.
    RunFrames(1);
    systems.Execute();
  }
  const auto& ready = game().GetGroup(GameMatcher::AllOf(GameMatcher::Plant(), GameMatcher::PlantReadyToCollect()));
  // Twelve is the limit of the first board level. More would mean the limit was ignored, and fewer
  // that some plants had not spawned or ripened in time.
  ASSERT_EQ(ready.count(), 12u);
  for (GameEntity* plant : ready.GetEntities<GameEntity>()) {
    EXPECT_EQ(plant->configId().id, "pa_raspberry");
    ASSERT_TRUE(plant->hasView());
    auto* tile = dynamic_cast<BoardTileBaseView*>(plant->view().controller.get());
    ASSERT_NE(tile, nullptr);
    // A tile can exist without a picture, so the kind's view is checked as well as the tile.
    ASSERT_NE(tile->kindView(), nullptr);
    EXPECT_EQ(tile->kindView()->name(), "Raspberry");
  }
}

}  // namespace
